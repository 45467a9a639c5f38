// The frames of an animated GIF.
#pragma once

#include <QPixmap>
#include <chrono>
#include <vector>

#include "platform/base/result.h"

namespace framework {

struct GifFrame {
  QPixmap picture;
  std::chrono::milliseconds delay;
};

// At least one frame. A file that breaks off gives the frames before the break.
Result<std::vector<GifFrame>> DecodeGif(const QByteArray& bytes);

}  // namespace framework
