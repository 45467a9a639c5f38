// The session's register of status notifier items. Only one program keeps it: this one stands in line behind another
// panel's, and gives way to one that asks.
#pragma once

#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QStringList>

#include "platform/tray/bus_object.h"

namespace platform {

// Whoever keeps the register.
BusObject WatcherObject();
// The register names an item by its service followed by its path, which may be left out.
BusObject ItemObject(const QString& address);

class NotifierWatcher : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Items)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HasHost)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

 public:
  NotifierWatcher();
  ~NotifierWatcher() override;

  static bool IsClaimed();

 public Q_SLOTS:
  // Some programs give their service, others the path of their object.
  void RegisterStatusNotifierItem(const QString& service_or_path);
  void RegisterStatusNotifierHost(const QString&) { Q_EMIT StatusNotifierHostRegistered(); }

 Q_SIGNALS:
  void StatusNotifierItemRegistered(const QString& address);
  void StatusNotifierItemUnregistered(const QString& address);
  void StatusNotifierHostRegistered();

 private:
  QStringList Items() const { return items_; }
  // The program that keeps the register is a host itself.
  bool HasHost() const { return true; }
  int ProtocolVersion() const { return 0; }
  void ForgetService(const QString& service);

  QStringList items_;
  QDBusServiceWatcher services_;
};

}  // namespace platform
