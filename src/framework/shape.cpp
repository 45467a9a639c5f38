#include "framework/shape.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/look.h"
#include "framework/picture.h"
#include "platform/base/log.h"

namespace framework {
namespace {

QRegion RegionWithout(const QImage& image, QRgb mask) {
  std::vector<QRect> runs;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const QRgb* end = row + image.width();
    for (const QRgb* at = row; (at = std::find_if(at, end, [mask](QRgb pixel) { return pixel != mask; })) != end;) {
      const QRgb* start = std::exchange(at, std::find(at, end, mask));
      runs.emplace_back(start - row, y, at - start, 1);
    }
  }
  QRegion region;
  region.setRects(runs.data(), static_cast<int>(runs.size()));
  return region;
}

// The mask colour takes the colour of the nearest pixel beside it that has another. The shape has whole pixels of the
// picture, but a magnified window is drawn finer: there an edge would otherwise show a fringe of the mask colour, both
// where a sharper twin's outline differs and where a picture is smoothed to a fractional scale.
void BleedIntoMask(QImage& image, QRgb mask) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int width = image.width();
    std::vector<int> distance(width, width);
    std::vector<QRgb> nearest(width, mask);
    for (const int step : {1, -1}) {
      int seen = -1;
      for (int x = step > 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
        if (row[x] != mask) seen = x;
        if (seen >= 0 && std::abs(x - seen) < distance[x]) {
          distance[x] = std::abs(x - seen);
          nearest[x] = row[seen];
        }
      }
    }
    std::copy(nearest.begin(), nearest.end(), row);
  }
}

QPixmap ShownBackground(const QPixmap& picture, QRgb mask, const platform::Path& bitmap) {
  const QPixmap shown = LoadScreenPicture(bitmap).ValueOr(picture);
  QImage bled = shown.toImage().convertToFormat(QImage::Format_RGB32);
  BleedIntoMask(bled, mask);
  QPixmap result = QPixmap::fromImage(std::move(bled));
  result.setDevicePixelRatio(shown.devicePixelRatio());
  return result;
}

}  // namespace

Result<void> ShapeFormFromBitmap(QWidget& form, const QColor& mask, const platform::Path& bitmap) {
  const QPixmap picture = TRY(LoadPicture(bitmap));
  const QImage opaque = picture.toImage().convertToFormat(QImage::Format_RGB32);
  const QRegion shape = RegionWithout(opaque, mask.rgb());
  if (shape.isEmpty()) return Error{platform::PathText(bitmap) + ": all of it has the mask colour"};

  auto* background = new SkinPicture(&form);
  background->SetPicture(ShownBackground(picture, mask.rgb(), bitmap));
  background->setGeometry(picture.rect());
  background->lower();
  background->show();
  form.setFixedSize(picture.size());
  form.setMask(shape);
  return {};
}

void ShapeFormFromSkin(QWidget& form, const Suite& suite, const Skin& skin, const QString& section) {
  const QColor mask = ReadColour(skin, section, "MaskColor").value_or(Qt::black);
  const auto shaped = ShapeFormFromBitmap(form, mask, suite.ThemeFile(skin.Text(section, "BackGround")));
  if (!shaped)
    platform::Warn(QString("%1.skn [%2] BackGround: %3").arg(skin.SkinName(), section, shaped.Failure().message));
}

}  // namespace framework
