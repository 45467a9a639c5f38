// A picture being drawn, in the theme's colours and type sizes.
#pragma once

#include <QImage>
#include <QPainter>

#include "art_file.h"

namespace theme {

Result<QColor> ColourNamed(const QString& name);

class Canvas {
 public:
  // `scale` device pixels to each of the picture's own: the sharper twin of a picture for screens that magnify.
  Canvas(QSize size, const QColor& background, int scale = 1);

  QRect Bounds() const { return {{}, size_}; }
  const QImage& Image() const { return image_; }
  QPainter& Painter() { return painter_; }

  void Box(const QRectF& rect, const QColor& colour, qreal radius);
  // Of two options that disagree the later holds. Fails when the words do not fit.
  Result<void> Text(const QRect& rect, QString words, const QStringList& options);
  Result<void> Draw(const std::vector<ArtLine>& lines);

 private:
  Result<void> Numbers(QRect place, int first, int last, const QStringList& options);
  Result<void> Draw(const QStringList& words);

  QSize size_;
  QImage image_;
  QPainter painter_;
};

}  // namespace theme
