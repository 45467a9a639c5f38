// Animated GIF pictures: any file gives frames or a failure, and frames that the theme's writer makes are read back
// with their pixels and delays.
#include "framework/gif.h"

#include <QGuiApplication>

#include "fuzz.h"
#include "tool/gif_writer.h"

namespace {

// Up to four frames of at most 16 by 16 pixels, so that no frame has more than 256 colours.
std::vector<theme::TimedImage> FramesOf(QByteArrayView bytes) {
  const auto byte = [&](qsizetype at) { return at < bytes.size() ? static_cast<uchar>(bytes[at]) : 0; };
  const int width = byte(0) % 16 + 1;
  const int height = byte(1) % 16 + 1;
  std::vector<theme::TimedImage> frames(byte(2) % 4 + 1);
  qsizetype at = 3;
  for (auto& [image, hundredths] : frames) {
    hundredths = byte(at) | byte(at + 1) << 8;
    at += 2;
    image = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x, at += 3) image.setPixel(x, y, qRgb(byte(at), byte(at + 1), byte(at + 2)));
    }
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Input(data, size).toByteArray();
  if (const auto frames = framework::DecodeGif(bytes)) {
    fuzz::Require(!frames->empty(), "a picture has a frame");
    for (const auto& frame : *frames) fuzz::Require(frame.delay.count() >= 0, "no delay is negative");
  }

  const auto written = FramesOf(bytes);
  const auto read = framework::DecodeGif(theme::EncodeGif(written));
  fuzz::Require(read && read->size() == written.size(), "every written frame is read");
  for (size_t index = 0; index < written.size(); ++index) {
    fuzz::Require((*read)[index].delay.count() == written[index].hundredths * 10, "a frame keeps its delay");
    const QImage image = (*read)[index].picture.toImage().convertToFormat(QImage::Format_RGB32);
    fuzz::Require(image == written[index].image, "a frame keeps its pixels");
  }
  return 0;
}
