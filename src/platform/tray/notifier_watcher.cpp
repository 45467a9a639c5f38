#include "platform/tray/notifier_watcher.h"

#include <QDBusConnectionInterface>

namespace platform {

BusObject WatcherObject() {
  return {"org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher"};
}

BusObject ItemObject(const QString& address) {
  const QString service = address.section('/', 0, 0);
  return {service, service == address ? "/StatusNotifierItem" : address.mid(service.size()),
          "org.kde.StatusNotifierItem"};
}

NotifierWatcher::NotifierWatcher() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  services_.setConnection(bus);
  services_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(&services_, &QDBusServiceWatcher::serviceUnregistered, this, &NotifierWatcher::ForgetService);
  bus.registerObject(WatcherObject().path, this, QDBusConnection::ExportAllContents);
  bus.interface()->registerService(WatcherObject().service, QDBusConnectionInterface::QueueService,
                                   QDBusConnectionInterface::AllowReplacement);
}

NotifierWatcher::~NotifierWatcher() { QDBusConnection::sessionBus().unregisterService(WatcherObject().service); }

bool NotifierWatcher::IsClaimed() {
  const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  return bus && bus->isServiceRegistered(WatcherObject().service).value();
}

void NotifierWatcher::RegisterStatusNotifierItem(const QString& service_or_path) {
  const BusObject item =
      ItemObject(service_or_path.startsWith('/') ? message().service() + service_or_path : service_or_path);
  const QString address = item.service + item.path;
  if (items_.contains(address)) return;
  // Watched first, so that a program which ends just now is not missed.
  services_.addWatchedService(item.service);
  if (!connection().interface()->isServiceRegistered(item.service).value()) return ForgetService(item.service);
  items_.append(address);
  Q_EMIT StatusNotifierItemRegistered(address);
}

void NotifierWatcher::ForgetService(const QString& service) {
  services_.removeWatchedService(service);
  for (const QString& address : QStringList(items_)) {
    if (ItemObject(address).service != service) continue;
    items_.removeOne(address);
    Q_EMIT StatusNotifierItemUnregistered(address);
  }
}

}  // namespace platform
