// The picture of a status notifier item, which may come as pixels, as a file or as the name of an icon.
#pragma once

#include <QIcon>
#include <QVariantMap>

namespace platform {

// Never null: an item without a usable picture must still be there to be clicked.
QIcon NotifierIcon(const QVariantMap& properties);

}  // namespace platform
