#include "framework/row_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>

namespace framework {
namespace {

// Each of text, width, font and elide mode tells laid-out rows apart: were one missing, a row would come back as it was
// laid out for another.
TEST(RowTexts, CutAWideRowWithAnEllipsisAndKeepEachLayoutApart) {
  RowTexts texts;
  const QFont font = QApplication::font();
  const QString text = "A meeting about the plans for the next ten years";
  const int whole = QFontMetrics(font).horizontalAdvance(text);

  const QStaticText wide = texts.Shown(text, font, whole + 10, Qt::ElideRight);
  EXPECT_EQ(wide.text(), text);
  const QStaticText narrow = texts.Shown(text, font, whole / 2, Qt::ElideRight);
  EXPECT_TRUE(narrow.text().endsWith(QChar(0x2026))) << narrow.text().toStdString();
  EXPECT_LE(narrow.size().width(), whole / 2);
  EXPECT_EQ(texts.Shown(text, font, whole / 2, Qt::ElideNone).text(), text);
  EXPECT_EQ(texts.Shown(text, font, whole + 10, Qt::ElideRight).text(), text);

  QFont bold = font;
  bold.setBold(true);
  EXPECT_GT(texts.Shown(text, bold, whole + 10, Qt::ElideNone).size().width(), wide.size().width());
}

// The rows look as the toolkit draws them, selected or not and cut or not: another way of drawing differs in thousands
// of pixels.
TEST(RowTextDelegate, DrawsRowsAsTheToolkitDoes) {
  const auto drawn = [](bool own) {
    QListWidget list;
    list.resize(160, 80);
    list.addItems({"First row", "A second row that is far too long for the list", "Third"});
    list.item(1)->setSelected(true);
    if (own) list.setItemDelegate(new RowTextDelegate(&list));
    return list.grab().toImage();
  };
  const QImage theirs = drawn(false);
  const QImage ours = drawn(true);
  ASSERT_EQ(ours.size(), theirs.size());
  int differing = 0;
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != theirs.pixel(x, y);
  }
  EXPECT_LT(differing, ours.width() * ours.height() / 100);
}

// The same, row by row, in each state that a row can be drawn in, the focus frame included.
TEST(RowTextDelegate, DrawsEveryStateOfARowAsTheToolkitDoes) {
  QListWidget list;
  list.addItems({"Short", "A row that is far too long to be shown whole in so narrow a list"});
  const QStyle::State states[] = {QStyle::State_None, QStyle::State_Selected, QStyle::State_HasFocus,
                                  QStyle::State_Selected | QStyle::State_HasFocus};
  const QStyledItemDelegate theirs;
  const RowTextDelegate ours(nullptr);
  // A view asks its style whether a chosen row is marked whole or only its text; the default style marks it whole.
  for (const bool whole : {true, false}) {
    for (int row = 0; row < list.count(); ++row) {
      for (const QStyle::State state : states) {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        option.rect = QRect(0, 0, 120, 24);
        option.state |= state | QStyle::State_Enabled | QStyle::State_Active;
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.showDecorationSelected = whole;
        const auto drawn = [&](const QStyledItemDelegate& delegate) {
          QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
          image.fill(Qt::transparent);
          QPainter painter(&image);
          delegate.paint(&painter, option, list.model()->index(row, 0));
          return image;
        };
        EXPECT_EQ(drawn(ours), drawn(theirs)) << "row " << row << ", state " << state.toInt() << ", whole " << whole;
      }
    }
  }
}

}  // namespace
}  // namespace framework
