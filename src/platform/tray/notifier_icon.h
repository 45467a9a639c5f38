// The picture of a status notifier item, which may come as pixels, as a file or as the name of an icon.
#pragma once

#include <QImage>
#include <QVariantMap>

namespace platform {

// An item without a usable picture gets a stand-in. It is no QIcon, because the toolkit would keep a scaled copy of
// every picture that an item has ever shown.
QImage NotifierIcon(const QVariantMap& properties);

}  // namespace platform
