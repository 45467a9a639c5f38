// Writes small animations. Nothing is compressed.
#pragma once

#include <QImage>
#include <vector>

namespace theme {

struct TimedImage {
  QImage image;
  int hundredths;  // of a second
};

// The frames have one size and at most 256 colours each.
QByteArray EncodeGif(const std::vector<TimedImage>& frames);

}  // namespace theme
