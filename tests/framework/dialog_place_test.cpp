#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "framework/application.h"
#include "support/support.h"

namespace framework {
namespace {

TEST(DialogPlace, CentresOnAShownWindowWithinTheWorkAreaAndElseOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect whole = QGuiApplication::primaryScreen()->geometry();
  const QSize box(300, 200);
  const QRect strip(screen.left(), screen.bottom() - 39, screen.width(), 40);
  const std::tuple<QRect, bool, QRect> cases[] = {
      {{screen.topLeft() + QPoint(100, 100), QSize(400, 300)}, true, {screen.topLeft() + QPoint(150, 150), box}},
      {strip, true, {QPoint(strip.center().x() - 149, screen.bottom() - 199), box}},
      {strip, false, {whole.center() - QPoint(149, 99), box}},
  };
  for (const auto& [given, shown, expected] : cases) {
    const QRect place = given;
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(place);
    if (shown) {
      window.show();
      ASSERT_TRUE(test::Eventually([&] { return window.isVisible() && window.geometry() == place; })) << shown;
    }
    EXPECT_EQ(Application::DialogPlace(&window, box), expected) << shown;
  }
}

}  // namespace
}  // namespace framework
