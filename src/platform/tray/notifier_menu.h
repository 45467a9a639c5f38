// The menu that a status notifier item offers over the bus (com.canonical.dbusmenu).
#pragma once

#include <QMenu>

namespace platform {

// The menu appears once the item has told its entries, and deletes itself when it has closed.
QMenu* PopUpNotifierMenu(const QString& service, const QString& path, QPoint at);

}  // namespace platform
