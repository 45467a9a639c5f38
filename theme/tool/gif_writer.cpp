#include "gif_writer.h"

namespace theme {
namespace {

void Append(QByteArray& bytes, std::initializer_list<int> values) {
  for (const int value : values) bytes += static_cast<char>(value);
}

// Every pixel is a code of its own, and the table is cleared before the codes would outgrow nine bits.
QByteArray PixelCodes(const QImage& indexed) {
  constexpr int kClear = 256;
  constexpr int kEnd = 257;
  QByteArray codes;
  quint32 pending = 0;
  int bits = 0;
  const auto put = [&](int code) {
    pending |= code << bits;
    for (bits += 9; bits >= 8; bits -= 8, pending >>= 8) codes += static_cast<char>(pending);
  };
  for (int at = 0; at < indexed.width() * indexed.height(); ++at) {
    if (at % 250 == 0) put(kClear);
    put(indexed.pixelIndex(at % indexed.width(), at / indexed.width()));
  }
  put(kEnd);
  return codes + static_cast<char>(pending);
}

}  // namespace

QByteArray EncodeGif(const std::vector<TimedImage>& frames) {
  const int width = frames.front().image.width();
  const int height = frames.front().image.height();
  QByteArray bytes = "GIF89a";
  Append(bytes, {width, width >> 8, height, height >> 8, 0x70, 0, 0});
  for (const auto& [image, hundredths] : frames) {
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    Append(bytes, {0x21, 0xF9, 4, 0, hundredths, hundredths >> 8, 0, 0});
    Append(bytes, {0x2C, 0, 0, 0, 0, width, width >> 8, height, height >> 8, 0x87});
    const QList<QRgb> colours = indexed.colorTable();
    for (int index = 0; index < 256; ++index) {
      Append(bytes, {qRed(colours.value(index)), qGreen(colours.value(index)), qBlue(colours.value(index))});
    }
    Append(bytes, {8});
    const QByteArray codes = PixelCodes(indexed);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
      const QByteArray block = codes.mid(at, 255);
      bytes += static_cast<char>(block.size()) + block;
    }
    Append(bytes, {0});
  }
  return bytes + ';';
}

}  // namespace theme
