// One notification icon: what its owner's records have said so far, and the way back to that owner.
#pragma once

#include <optional>

#include "platform/base/clock.h"
#include "platform/tray/tray_protocol.h"

namespace taskora {

using platform::MouseMessages;

enum InfoTipFlags : quint32 { NIIF_NONE, NIIF_INFO, NIIF_WARNING, NIIF_ERROR };

// The newest layout that the senders know. With C, the size that a record declares chooses between B and C.
enum class RecordLayout { A, B, C };

// Nothing when the record is shorter than its layout.
std::optional<platform::RecordHead> ReadRecordHead(QByteArrayView record, RecordLayout newest);

class CTrayIcon {
 public:
  CTrayIcon(platform::TrayOwners& owners, platform::Clock clock, RecordLayout newest = RecordLayout::C);

  // Takes the fields that the record marks as valid. A record shorter than its layout is ignored.
  void ModifyFromNID(QByteArrayView record);
  // False when the owner is gone.
  bool PostCallbackMessage(MouseMessages message) const;

  const QString& ToolTipText() const { return tool_tip_; }
  quint32 hIcon() const { return icon_; }
  quint32 CallbackMessage() const { return callback_message_; }
  quint32 OwnerWindow() const { return owner_; }
  qint32 ID() const { return id_; }
  bool Hidden() const { return state_ & platform::NIS_HIDDEN; }
  bool SharedIcon() const { return state_ & platform::NIS_SHAREDICON; }
  const QString& InfoTip() const { return info_tip_; }
  const QString& InfoTitle() const { return info_title_; }
  InfoTipFlags InfoTipIcon() const { return info_icon_; }
  QString InfoTimeout() const { return QString::number(info_timeout_); }
  const QDateTime& CreatedDate() const { return created_; }
  const QDateTime& ModifiedDate() const { return modified_; }

 private:
  void TakeStateAndBalloon(const platform::RecordC& record);

  platform::TrayOwners& owners_;
  platform::Clock clock_;
  RecordLayout newest_;
  QString tool_tip_;
  quint32 icon_ = 0;
  quint32 callback_message_ = 0;
  quint32 owner_ = 0;
  qint32 id_ = 0;
  quint32 state_ = 0;
  QString info_tip_ = "N/A";
  QString info_title_ = "N/A";
  InfoTipFlags info_icon_ = NIIF_NONE;
  quint32 info_timeout_ = 0;
  QDateTime created_;
  QDateTime modified_;
};

}  // namespace taskora
