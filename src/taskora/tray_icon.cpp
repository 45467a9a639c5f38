#include "taskora/tray_icon.h"

#include <cstring>

#include "platform/base/text.h"

namespace taskora {

using namespace platform;

namespace {

template <typename Record>
Record Copy(QByteArrayView bytes) {
  Record record;
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

RecordLayout LayoutOf(const RecordHead& head, RecordLayout newest) {
  return newest == RecordLayout::C && head.cbSize < sizeof(RecordC) ? RecordLayout::B : newest;
}

// Up to the first NUL, or the whole field. A leading U+FEFF or U+FFFE is text, not a byte-order mark.
template <size_t kSize>
QString TextOf(const char16_t (&field)[kSize]) {
  return QStringView(field, std::ranges::find(field, 0) - field).toString();
}

QString TipOf(QByteArrayView record, RecordLayout layout) {
  if (layout == RecordLayout::C) return TextOf(Copy<RecordC>(record).szTip);
  if (layout == RecordLayout::B) return TextOf(Copy<RecordB>(record).szTip);
  const auto narrow = Copy<RecordA>(record);
  return FromWindows1252({narrow.szTip, std::ranges::find(narrow.szTip, 0)});
}

}  // namespace

std::optional<RecordHead> ReadRecordHead(QByteArrayView record, RecordLayout newest) {
  constexpr qsizetype kSizes[] = {sizeof(RecordA), sizeof(RecordB), sizeof(RecordC)};
  if (record.size() < qsizetype{sizeof(RecordHead)}) return std::nullopt;
  const auto head = Copy<RecordHead>(record);
  if (record.size() < kSizes[static_cast<int>(LayoutOf(head, newest))]) return std::nullopt;
  return head;
}

CTrayIcon::CTrayIcon(TrayOwners& owners, Clock clock, RecordLayout newest)
    : owners_(owners), clock_(std::move(clock)), newest_(newest), created_(clock_()), modified_(created_) {}

void CTrayIcon::ModifyFromNID(QByteArrayView record) {
  const auto head = ReadRecordHead(record, newest_);
  if (!head) return;
  const RecordLayout layout = LayoutOf(*head, newest_);
  if (owner_ == 0) {
    owner_ = head->hWnd;
    id_ = head->uID;
  }
  if (head->uFlags & NIF_MESSAGE) callback_message_ = head->uCallbackMessage;
  if (head->uFlags & NIF_ICON) icon_ = head->hIcon;
  if (head->uFlags & NIF_TIP) tool_tip_ = TipOf(record, layout);
  if (layout == RecordLayout::C) TakeStateAndBalloon(Copy<RecordC>(record));
  modified_ = clock_();
}

void CTrayIcon::TakeStateAndBalloon(const RecordC& record) {
  if (record.uFlags & NIF_STATE) state_ = (state_ & ~record.dwStateMask) | (record.dwState & record.dwStateMask);
  if (record.uFlags & NIF_INFO) {
    info_icon_ = static_cast<InfoTipFlags>(record.dwInfoFlags);
    info_tip_ = TextOf(record.szInfo);
    info_title_ = TextOf(record.szInfoTitle);
    info_timeout_ = record.uTimeout;
  }
}

bool CTrayIcon::PostCallbackMessage(MouseMessages message) const {
  return owners_.PostMessage(owner_, callback_message_, id_, message);
}

}  // namespace taskora
