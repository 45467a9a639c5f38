#include "framework/messages.h"

#include <QApplication>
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

}  // namespace
}  // namespace framework
