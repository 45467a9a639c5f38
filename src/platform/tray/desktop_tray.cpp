#include "platform/tray/desktop_tray.h"

#include "platform/tray/embedded_icons.h"
#include "platform/tray/notifier_host.h"
#include "platform/tray/notifier_watcher.h"

namespace platform {

struct DesktopTray::Hosts {
  explicit Hosts(Receiver receiver) : sender(std::move(receiver)) {}

  TraySender sender;
  NotifierWatcher watcher;
  NotifierHost notifiers{sender};
  EmbeddedIcons embedded{sender};
};

DesktopTray::DesktopTray() = default;
DesktopTray::~DesktopTray() = default;

bool DesktopTray::AnotherTrayIsRunning() { return EmbeddedIcons::IsClaimed() || NotifierWatcher::IsClaimed(); }

void DesktopTray::Connect(Receiver receiver) {
  Disconnect();
  hosts_ = std::make_unique<Hosts>(std::move(receiver));
}

void DesktopTray::Disconnect() { hosts_.reset(); }

bool DesktopTray::PostMessage(quint32 owner, quint32, qint32, MouseMessages mouse) {
  if (!hosts_) return false;
  NotifierItem* item = hosts_->notifiers.Find(owner);
  // An embedded window has the mouse from the X server itself.
  if (!item) return hosts_->embedded.Holds(owner);
  if (mouse == WM_LBUTTONUP) item->Activate(QCursor::pos());
  if (mouse == WM_RBUTTONUP) item->ShowMenu(QCursor::pos());
  return true;
}

QImage DesktopTray::RealizeIcon(quint32 hIcon, QWidget& picture) {
  if (!hosts_) return {};
  if (const NotifierItem* item = hosts_->notifiers.Find(hIcon)) return item->Icon();
  hosts_->embedded.LayOver(hIcon, picture);
  return {};
}

}  // namespace platform
