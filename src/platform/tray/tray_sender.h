// Speaks for the desktop's icons in the tray's own protocol. Each owner has one icon, whose handle is the owner's
// number.
#pragma once

#include <QSet>

#include "platform/tray/tray_protocol.h"

namespace platform {

class TraySender {
 public:
  explicit TraySender(TrayOwners::Receiver receiver) : receiver_(std::move(receiver)) {}

  // Adds the icon, or has it drawn anew.
  void Show(quint32 owner, const QString& tip);
  void Remove(quint32 owner);

 private:
  void Send(TrayMessage message, quint32 owner, const QString& tip) const;

  TrayOwners::Receiver receiver_;
  QSet<quint32> shown_;
};

}  // namespace platform
