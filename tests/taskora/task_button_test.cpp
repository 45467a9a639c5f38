#include "taskora/task_button.h"

#include <QSignalSpy>
#include <QTest>

#include "support/support.h"

namespace taskora {
namespace {

QColor ColourAt(QWidget& button, QPoint at) { return button.grab().toImage().pixelColor(at); }

TEST(TaskButton, IsLitUnderTheMouseOrWhileItsValueIsTrue) {
  ctlTaskButton button("Task");
  button.BackColor = Qt::blue;
  button.BackHoverColor = Qt::red;
  const auto lit_after_move = [&](QPointF to) {
    QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&button, &move);
    return ColourAt(button, {140, 11}) == Qt::red;
  };
  EXPECT_TRUE(lit_after_move({149, 22}));
  EXPECT_FALSE(lit_after_move({150, 11}));
  button.SetValue(true);
  EXPECT_TRUE(lit_after_move({150, 11}));
  button.SetValue(false);
  EXPECT_EQ(ColourAt(button, {140, 11}), Qt::blue);
  EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));

  const QSignalSpy downs(&button, &ctlTaskButton::MouseDown);
  const QSignalSpy ups(&button, &ctlTaskButton::MouseUp);
  QTest::mouseClick(&button, Qt::RightButton);
  EXPECT_EQ(std::pair(downs.size(), ups.size()), std::pair(qsizetype{1}, qsizetype{1}));
}

TEST(TaskButton, ShortensAWideCaptionAndRefusesAnEmptyOne) {
  ctlTaskButton button("Task");
  const QString caption = "A caption of more than twenty-five characters";
  button.SetCaption(caption);
  button.SetCaption("");
  button.resize(GetTextWidth(button, caption) + 20, 22);
  EXPECT_EQ(button.ShownText(), caption);
  button.resize(button.width() - 1, 22);
  EXPECT_EQ(button.ShownText(), "A caption of more than tw ...");
}

TEST(TaskButton, ShowsItsWindowsSmallIcon) {
  QIcon icon;
  for (const auto& [width, colour] : {std::pair(48, Qt::yellow), std::pair(16, Qt::green)}) {
    QPixmap picture(width, width);
    picture.fill(colour);
    icon.addPixmap(picture);
  }
  QWidget window;
  window.setWindowIcon(icon);
  window.show();
  ctlTaskButton button("Task");
  EXPECT_EQ(ColourAt(button, {2, 3}), button.BackColor);
  button.SetTask(window.winId());
  EXPECT_EQ(ColourAt(button, {2, 3}), Qt::green);
}

TEST(TaskButton, SavesWhatDiffersFromItsDefaults) {
  ctlTaskButton button("Task");
  button.TextHoverColor = Qt::red;
  button.SetCaption("Mail");
  button.SetValue(true);
  const SavedProperties saved = button.WriteProperties();
  EXPECT_EQ(saved.keys(), QStringList({"Caption", "TextHoverColor"}));
  ctlTaskButton loaded("Task");
  loaded.ReadProperties(saved);
  EXPECT_EQ(std::tuple(loaded.Caption(), loaded.TextHoverColor, loaded.Value()),
            std::tuple("Mail", QColor(Qt::red), false));
}

}  // namespace
}  // namespace taskora
