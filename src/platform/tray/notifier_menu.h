// The menu that a status notifier item offers over the bus (com.canonical.dbusmenu).
#pragma once

#include <QMenu>

namespace platform {

// How an entry of such a menu shows, from its properties and whether it holds entries of its own.
struct NotifierMenuEntry {
  QString text;  // with "&" before the access key
  bool visible = true;
  bool separator = false;
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
  bool radio = false;
  bool opens = false;
};
NotifierMenuEntry ReadMenuEntry(const QVariantMap& properties, bool holds_entries);

// The menu appears once the item has told its entries, and deletes itself when it has closed.
QMenu* PopUpNotifierMenu(const QString& service, const QString& path, QPoint at);

}  // namespace platform
