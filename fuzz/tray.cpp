// Tray records: any block is read in each of the three layouts without reading past it, and the records that the
// desktop's own icons send read back with their tips.
#include "fuzz.h"
#include "platform/base/text.h"
#include "platform/tray/tray_sender.h"
#include "taskora/tray_icon.h"

using namespace platform;
using taskora::CTrayIcon;
using taskora::RecordLayout;

namespace {

class NoOwners : public TrayOwners {
 public:
  void Connect(Receiver) override {}
  void Disconnect() override {}
  bool PostMessage(quint32, quint32, qint32, MouseMessages) override { return false; }
  QImage RealizeIcon(quint32, QWidget&) override { return {}; }
};

Clock FixedClock() {
  return [] { return QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzzer's own bytes, so that a read past the record's end is seen.
  const QByteArrayView block = fuzz::Input(data, size);
  NoOwners owners;
  for (const RecordLayout layout : {RecordLayout::A, RecordLayout::B, RecordLayout::C}) {
    (void)taskora::ReadRecordHead(block, layout);
    CTrayIcon icon(owners, FixedClock(), layout);
    icon.ModifyFromNID(block);
    icon.ModifyFromNID(block);
    fuzz::Require(!icon.ToolTipText().contains(QChar()) && icon.ToolTipText().size() <= 128, "a tip fits its field");
  }

  const QString tip = DecodeText(block);
  QString received;
  TraySender sender([&](const TrayCopyData& copy) {
    CTrayIcon icon(owners, FixedClock());
    icon.ModifyFromNID(copy.block.sliced(sizeof(TrayHeader)));
    received = icon.ToolTipText();
    return 1;
  });
  sender.Show(7, tip);
  const QString sent = tip.left(128);
  fuzz::Require(received == sent.left(sent.indexOf(QChar())), "a tip is read as it was sent");
  return 0;
}
