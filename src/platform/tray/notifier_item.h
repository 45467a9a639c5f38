// One status notifier item. It is on the tray from its first answer until it is destroyed, except while it is passive.
#pragma once

#include <QMenu>
#include <QPointer>

#include "platform/tray/bus_object.h"
#include "platform/tray/tray_sender.h"

namespace platform {

class NotifierItem : public QObject {
  Q_OBJECT

 public:
  NotifierItem(BusObject item, quint32 owner, TraySender& sender);
  ~NotifierItem() override;

  quint32 Owner() const { return owner_; }
  const QImage& Icon() const { return icon_; }
  // An item that has nothing but a menu shows that.
  void Activate(QPoint at);
  void ShowMenu(QPoint at);

 public Q_SLOTS:
  void Refresh();

 private:
  void Take(const QVariantMap& properties);

  BusObject item_;
  quint32 owner_;
  TraySender& sender_;
  QImage icon_;
  QString menu_path_;
  QPointer<QMenu> menu_;
  bool only_a_menu_ = false;
  bool asking_ = false;
  bool stale_ = false;
};

}  // namespace platform
