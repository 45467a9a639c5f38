#include "platform/tray/tray_sender.h"

namespace platform {

void TraySender::Show(quint32 owner, const QString& tip) {
  const TrayMessage message = shown_.contains(owner) ? NIM_MODIFY : NIM_ADD;
  shown_.insert(owner);
  Send(message, owner, tip);
}

void TraySender::Remove(quint32 owner) {
  if (shown_.remove(owner)) Send(NIM_DELETE, owner, {});
}

void TraySender::Send(TrayMessage message, quint32 owner, const QString& tip) const {
  struct {
    TrayHeader header;
    RecordC record;
  } block{{.message = message},
          {{.cbSize = sizeof(RecordC), .hWnd = owner, .uID = 1, .uFlags = NIF_ICON | NIF_TIP, .hIcon = owner}}};
  std::copy_n(tip.utf16(), std::min<qsizetype>(tip.size(), std::size(block.record.szTip)), block.record.szTip);
  receiver_({1, QByteArrayView(reinterpret_cast<const char*>(&block), sizeof block)});
}

}  // namespace platform
