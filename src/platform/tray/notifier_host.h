// Shows the status notifier items that the session's register lists, whichever program keeps it.
#pragma once

#include <QDBusServiceWatcher>
#include <map>

#include "platform/tray/notifier_item.h"

namespace platform {

class NotifierHost : public QObject {
  Q_OBJECT

 public:
  explicit NotifierHost(TraySender& sender);
  ~NotifierHost() override;

  // Null when no item has that number.
  NotifierItem* Find(quint32 owner) const;

 private Q_SLOTS:
  void Add(const QString& address);
  void Remove(const QString& address);

 private:
  void JoinRegister();
  void ForgetService(const QString& service);

  TraySender& sender_;
  QString service_;
  QDBusServiceWatcher keeper_;
  QDBusServiceWatcher owners_;
  std::map<QString, std::unique_ptr<NotifierItem>> items_;
  // Above the number of every X11 window.
  quint32 next_owner_ = 0x80000000;
};

}  // namespace platform
