// Pictures that a status notifier item sends as pixels: any list gives one of the pictures whose size fits its pixels,
// pixel for pixel, or none; and no other suits the width better.
#include <QtEndian>
#include <cstring>

#include "fuzz.h"
#include "platform/desktop/icons.h"
#include "platform/tray/notifier_icon.h"

using platform::NotifierPixels;

namespace {

// Each picture is its width and its height as 32-bit numbers, a 16-bit count of bytes, and the bytes.
std::vector<NotifierPixels> PicturesOf(QByteArrayView input) {
  std::vector<NotifierPixels> pictures;
  while (input.size() >= 10) {
    NotifierPixels& picture = pictures.emplace_back();
    quint16 count = 0;
    std::memcpy(&picture.width, input.data(), 4);
    std::memcpy(&picture.height, input.data() + 4, 4);
    std::memcpy(&count, input.data() + 8, 2);
    input = input.sliced(10);
    picture.argb = input.first(std::min<qsizetype>(count, input.size())).toByteArray();
    input = input.sliced(picture.argb.size());
  }
  return pictures;
}

QImage Decoded(const NotifierPixels& picture) {
  if (picture.width <= 0 || picture.height <= 0 || qint64{picture.width} * picture.height != picture.argb.size() / 4)
    return {};
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      image.setPixel(x, y, qFromBigEndian<quint32>(picture.argb.constData() + 4 * (qsizetype{y} * picture.width + x)));
    }
  }
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<NotifierPixels> pictures = PicturesOf(fuzz::Input(data, size));
  std::vector<QImage> whole;
  for (const NotifierPixels& picture : pictures) {
    if (QImage image = Decoded(picture); !image.isNull()) whole.push_back(std::move(image));
  }
  for (const int width : {1, 16, 32, 1 + int(size % 67)}) {
    const QImage picture = platform::PictureOf(pictures, width);
    fuzz::Require(picture.isNull() == whole.empty(), "a picture is chosen when one is whole");
    if (picture.isNull()) continue;
    fuzz::Require(std::ranges::count(whole, picture) > 0, "the chosen picture is one that was sent");
    for (const QImage& other : whole) {
      fuzz::Require(!platform::SuitsBetter(other, picture, width), "no other picture suits better");
    }
  }
  return 0;
}
