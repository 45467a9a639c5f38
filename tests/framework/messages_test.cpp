#include "framework/messages.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/support.h"

namespace framework {
namespace {

TEST(MessageBox, IsWideEnoughForItsTitleBesideTheWindowManagersButtons) {
  int width = 0;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(test::Eventually([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* box = QApplication::activeModalWidget();
    width = box->width();
    box->close();
  });
  ShowMessage(nullptr, "Done.", QMessageBox::Information, "A title that is much longer than the message");
  QFont bold = QApplication::font();
  bold.setBold(true);
  EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance("A title that is much longer than the message") + 100);
}

TEST(MessageBox, AQuestionAndAFailureToReadTheSettingsHaveNoIconUnlessOneIsAsked) {
  const std::pair<std::function<void()>, QMessageBox::Icon> cases[] = {
      {[] { AskQuestion(nullptr, "Are you sure to delete this item?"); }, QMessageBox::NoIcon},
      {[] {
         AskQuestion(nullptr, "Sure?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Question);
       },
       QMessageBox::Question},
      {[] { Succeeded(nullptr, Error{"no such key"}, "Error Retrieving Key"); }, QMessageBox::NoIcon},
      {[] { Succeeded(nullptr, Error{"disk full"}, "This could not be saved."); }, QMessageBox::Warning},
      {[] { ShowMessage(nullptr, "TO field is empty, cannot send email!"); }, QMessageBox::Information},
  };
  for (const auto& [show, icon] : cases) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&shown] {
      ASSERT_TRUE(test::Eventually([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      shown = box->icon();
      box->close();
    });
    show();
    EXPECT_EQ(shown, icon);
  }
}

TEST(MessageBox, AQuestionBeforeDestroyingAnswersNoOrCancelToReturnAndToClosing) {
  using Button = QMessageBox::StandardButton;
  const std::tuple<QMessageBox::StandardButtons, Button, int> cases[] = {
      {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Qt::Key_Return},
      {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Qt::Key_Escape},
      {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, Qt::Key_Enter},
      {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, Qt::Key_Return},
      {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, Qt::Key_Escape},
  };
  for (const auto& [answers, keeping, key] : cases) {
    QTimer::singleShot(0, [key] {
      ASSERT_TRUE(test::Eventually([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
      QTest::keyClick(QApplication::activeModalWidget(), Qt::Key(key));
    });
    EXPECT_EQ(AskBeforeDestroying(nullptr, "Are you sure to delete 3 item(s)?", answers), keeping) << key;
  }
}

TEST(MessageBox, ShowsAFileNameWiderThanTheScreenWholeWithinTheBoxAndNamesItUnbroken) {
  const QString name = "/home/ann/Downloads/Holiday" + QString("Photos").repeated(40) + ".sh";
  const std::pair<std::function<void()>, QString> cases[] = {
      {[&] { ShowMessage(nullptr, name); }, name},
      {[&] {
         AskChoice(nullptr, '"' + name + "\" runs a program.", {"Run", "Cancel"});
       },
       '"' + name + "\" runs a program."},
      {[&] { AskText(nullptr, {.text = "Rename " + name + " to:"}); }, "Rename " + name + " to:"},
  };
  for (const auto& [show, text] : cases) {
    const QLabel* shown = nullptr;
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(test::Eventually([] { return QApplication::activeModalWidget() != nullptr; }));
      QWidget* box = QApplication::activeModalWidget();
      for (QLabel* label : box->findChildren<QLabel*>()) {
        if (QString(label->text()).remove(QChar(0x200b)) != text) continue;
        shown = label;
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << text.left(30).toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
      }
      box->close();
    });
    show();
    EXPECT_TRUE(shown) << text.left(30).toStdString();
  }
}

}  // namespace
}  // namespace framework
