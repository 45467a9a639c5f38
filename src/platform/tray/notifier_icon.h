// The picture of a status notifier item, which may come as pixels, as a file or as the name of an icon.
#pragma once

#include <QImage>
#include <QVariantMap>
#include <vector>

namespace platform {

// A picture that an item sends as pixels: its width, its height and its ARGB pixels in network byte order.
struct NotifierPixels {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
// Of the pictures whose size fits their pixels, the one that suits this width best; null when there is none.
QImage PictureOf(const std::vector<NotifierPixels>& pictures, int width);

// An item without a usable picture gets a stand-in. It is no QIcon, because the toolkit would keep a scaled copy of
// every picture that an item has ever shown.
QImage NotifierIcon(const QVariantMap& properties);

}  // namespace platform
