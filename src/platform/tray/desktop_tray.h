// The notification icons of a Linux desktop, of both kinds: status notifier items on the session bus, and embedded X11
// windows. The first kind can be shown beside another tray; the second only where no other tray has claimed it.
#pragma once

#include <memory>

#include "platform/tray/tray_protocol.h"

namespace platform {

class DesktopTray : public TrayOwners {
 public:
  DesktopTray();
  ~DesktopTray() override;

  // To be asked before Connect.
  static bool AnotherTrayIsRunning();

  void Connect(Receiver receiver) override;
  void Disconnect() override;
  bool PostMessage(quint32 owner, quint32 message, qint32 id, MouseMessages mouse) override;
  QImage RealizeIcon(quint32 hIcon, QWidget& picture) override;

 private:
  struct Hosts;
  std::unique_ptr<Hosts> hosts_;
};

}  // namespace platform
