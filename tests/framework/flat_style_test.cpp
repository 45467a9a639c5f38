#include "framework/flat_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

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

// The columns of the first and the last pixel of the colour, and of the focus line's first and last pixel beside them.
struct Columns {
  int text_left = -1, text_right = -1, line_left = -1, line_right = -1;
};

Columns Measure(const QImage& image, const QColor& text, const QColor& line) {
  Columns found;
  const int middle = image.height() / 2;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) != text.rgb()) continue;
      if (found.text_left < 0) found.text_left = x;
      found.text_right = x;
    }
    if (image.pixel(x, middle) != line.rgb()) continue;
    if (found.line_left < 0) found.line_left = x;
    found.line_right = x;
  }
  return found;
}

TEST(PushButton, LeavesRoomBetweenItsFocusLineAndAWideText) {
  FlatStyle style;
  const QColor text(255, 0, 0), line(240, 242, 245);
  for (const char* words : {"Show as Text", "OK"}) {
    QPushButton button(words);
    button.setStyle(&style);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = QRect(QPoint(), button.sizeHint());
    option.state |= QStyle::State_HasFocus;
    option.palette.setColor(QPalette::ButtonText, text);
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
    painter.end();
    const Columns found = Measure(image, text, line);
    ASSERT_GE(found.text_left, 0) << words;
    EXPECT_GE(found.text_left - found.line_left, 8) << words;
    EXPECT_GE(found.line_right - found.text_right, 8) << words;
  }
}

}  // namespace
}  // namespace framework
