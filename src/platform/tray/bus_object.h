// An object of another program on the session bus. It is never waited for, so a frozen program holds up nobody.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace platform {

struct BusObject {
  static constexpr auto kProperties = "org.freedesktop.DBus.Properties";
  // What the user asked for must not pop up long afterwards.
  static constexpr int kClickTimeout = 5000;
  static constexpr int kNoTimeout = std::numeric_limits<int>::max();

  QString service;
  QString path;
  QString interface;

  BusObject Properties() const { return {service, path, kProperties}; }

  void Tell(const QString& method, const QVariantList& arguments) const {
    QDBusConnection::sessionBus().send(Call(method, arguments));
  }

  // `answered` gets the reply or the error, unless `asker` is gone by then.
  template <typename Handler>
  void Ask(const QString& method, const QVariantList& arguments, int timeout, QObject* asker, Handler answered) const {
    const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(Call(method, arguments), timeout);
    auto* pending = new QDBusPendingCallWatcher(call, asker);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, asker, [pending, answered] {
      pending->deleteLater();
      answered(pending->reply());
    });
  }

  void Listen(const QString& signal, QObject* listener, const char* slot) const {
    QDBusConnection::sessionBus().connect(service, path, interface, signal, listener, slot);
  }

  QDBusMessage Call(const QString& method, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return call;
  }
};

}  // namespace platform
