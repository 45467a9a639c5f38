#include "framework/flat_style.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace framework {
namespace {

bool Shows(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour.rgb()) return true;
    }
  }
  return false;
}

TEST(MessageSigns, AreDrawnAtTheScreensDensityInTheSelectionColourAndDifferFromEachOther) {
  FlatStyle style;
  const QColor ring = QApplication::palette().color(QPalette::Highlight).lighter(180);
  const QStyle::StandardPixmap signs[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion,
                                          QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
  QList<QImage> drawn;
  for (const auto sign : signs) {
    const QImage image = style.standardIcon(sign, nullptr, nullptr).pixmap(QSize(32, 32), 2).toImage();
    EXPECT_EQ(image.size(), QSize(64, 64)) << sign;
    EXPECT_TRUE(Shows(image, ring)) << sign;
    EXPECT_FALSE(drawn.contains(image)) << sign;
    drawn += image;
  }
}

}  // namespace
}  // namespace framework
