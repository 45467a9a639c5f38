#include "framework/gif.h"

#include <QBuffer>
#include <QImageReader>

namespace framework {
namespace {

constexpr qsizetype kMostBytes = 256 << 20;

// The toolkit's decoder turns the shortest delays into 100 ms, but here a delay of 0 means "stop", so the delays are
// read from the blocks themselves.
std::vector<std::chrono::milliseconds> FrameDelays(const QByteArray& bytes) {
  const auto byte = [&](qsizetype at) { return at < bytes.size() ? static_cast<uchar>(bytes[at]) : 0; };
  const auto palette_size = [](int flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
  std::vector<std::chrono::milliseconds> delays;
  std::chrono::milliseconds delay{0};
  for (qsizetype at = 13 + palette_size(byte(10)); byte(at) == 0x21 || byte(at) == 0x2C; ++at) {
    if (byte(at) == 0x21) {
      if (byte(at + 1) == 0xF9) delay = std::chrono::milliseconds((byte(at + 5) * 256 + byte(at + 4)) * 10);
      at += 2;
    } else {
      delays.push_back(std::exchange(delay, {}));
      at += 11 + palette_size(byte(at + 9));
    }
    while (byte(at) != 0) at += byte(at) + 1;
  }
  return delays;
}

}  // namespace

Result<std::vector<GifFrame>> DecodeGif(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "gif");
  std::vector<GifFrame> frames;
  qsizetype decoded = 0;
  for (const auto delay : FrameDelays(bytes)) {
    QImage image = reader.read();
    if (image.isNull()) break;
    decoded += image.sizeInBytes();
    if (decoded > kMostBytes) return Error{"the animation is too large"};
    frames.push_back({QPixmap::fromImage(std::move(image)), delay});
  }
  if (frames.empty()) return Error{"not a GIF picture"};
  return frames;
}

}  // namespace framework
