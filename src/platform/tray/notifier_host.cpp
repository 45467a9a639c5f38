#include "platform/tray/notifier_host.h"

#include <QCoreApplication>
#include <QDBusVariant>

#include "platform/tray/notifier_watcher.h"

namespace platform {

namespace {

QString FullAddress(const QString& address) {
  const BusObject item = ItemObject(address);
  return item.service + item.path;
}

}  // namespace

NotifierHost::NotifierHost(TraySender& sender)
    : sender_(sender),
      service_(QString("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid())),
      keeper_(WatcherObject().service, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
  owners_.setConnection(QDBusConnection::sessionBus());
  connect(&owners_, &QDBusServiceWatcher::serviceUnregistered, this, &NotifierHost::ForgetService);
  QDBusConnection::sessionBus().registerService(service_);
  WatcherObject().Listen("StatusNotifierItemRegistered", this, SLOT(Add(QString)));
  WatcherObject().Listen("StatusNotifierItemUnregistered", this, SLOT(Remove(QString)));
  connect(&keeper_, &QDBusServiceWatcher::serviceOwnerChanged, this, &NotifierHost::JoinRegister);
  JoinRegister();
}

NotifierHost::~NotifierHost() { QDBusConnection::sessionBus().unregisterService(service_); }

NotifierItem* NotifierHost::Find(quint32 owner) const {
  for (const auto& [address, item] : items_) {
    if (item->Owner() == owner) return item.get();
  }
  return nullptr;
}

void NotifierHost::Add(const QString& address) {
  auto& item = items_[FullAddress(address)];
  if (item) return item->Refresh();
  owners_.addWatchedService(ItemObject(address).service);
  item = std::make_unique<NotifierItem>(ItemObject(address), next_owner_++, sender_);
}

void NotifierHost::Remove(const QString& address) { items_.erase(FullAddress(address)); }

void NotifierHost::ForgetService(const QString& service) {
  owners_.removeWatchedService(service);
  std::erase_if(items_, [&](const auto& item) { return ItemObject(item.first).service == service; });
}

// The items on show stay, for not every program announces itself anew to the next keeper of the register.
void NotifierHost::JoinRegister() {
  const BusObject watcher = WatcherObject();
  watcher.Tell("RegisterStatusNotifierHost", {service_});
  watcher.Properties().Ask("Get", {watcher.interface, "RegisteredStatusNotifierItems"}, BusObject::kNoTimeout, this,
                           [this](const QDBusMessage& reply) {
                             const QVariant listed = reply.arguments().value(0).value<QDBusVariant>().variant();
                             for (const QString& address : listed.toStringList()) Add(address);
                           });
}

}  // namespace platform
