#include "framework/shape.h"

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

// The shape has whole pixels of the picture, so where the twin's finer outline has the mask colour inside the shape,
// the picture's own pixel shows instead.
QPixmap SharpBackground(const QPixmap& picture, const QImage& own, QRgb mask, const platform::Path& bitmap) {
  const QPixmap sharp = LoadScreenPicture(bitmap).ValueOr({});
  const int scale = sharp.width() / own.width();
  if (scale <= 1) return picture;
  QImage mended = sharp.toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < mended.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(mended.scanLine(y));
    const auto* own_row = reinterpret_cast<const QRgb*>(own.constScanLine(y / scale));
    for (int x = 0; x < mended.width(); ++x) {
      if (row[x] == mask) row[x] = own_row[x / scale];
    }
  }
  QPixmap shown = QPixmap::fromImage(std::move(mended));
  shown.setDevicePixelRatio(scale);
  return shown;
}

}  // namespace

Result<void> ShapeFormFromBitmap(QWidget& form, const QColor& mask, const platform::Path& bitmap) {
  const QPixmap picture = TRY(LoadPicture(bitmap));
  const QImage opaque = picture.toImage().convertToFormat(QImage::Format_RGB32);
  const QRegion shape = RegionWithout(opaque, mask.rgb());
  if (shape.isEmpty()) return Error{platform::PathText(bitmap) + ": all of it has the mask colour"};

  auto* background = new SkinPicture(&form);
  background->SetPicture(SharpBackground(picture, opaque, mask.rgb(), bitmap));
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
