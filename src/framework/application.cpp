#include "framework/application.h"

#include <QPainter>
#include <QScreen>

#include "framework/flat_style.h"
#include "framework/look.h"

namespace framework {
namespace {

// Shaped windows, placement and the work area need X11, also where the toolkit would choose Wayland.
int& PreferX11(int& argc) {
  if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  return argc;
}

QPixmap SuiteIcon() {
  constexpr QColor kAccent(76, 194, 176);
  QPixmap icon(48, 48);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kAccent, 5));
  painter.drawEllipse(QPoint(24, 24), 19, 19);
  painter.setBrush(kAccent);
  painter.drawEllipse(QPoint(24, 24), 4, 4);
  return icon;
}

}  // namespace

Application::Application(int& argc, char** argv) : ScaleLimit(QSize(1024, 768)), QApplication(PreferX11(argc), argv) {
  Restore();
  setQuitOnLastWindowClosed(false);
  // A blinking caret would wake an idle program twice a second.
  setCursorFlashTime(0);
  setWindowIcon(SuiteIcon());
  setStyle(new FlatStyle);
  // For what no skin describes: message boxes, prompts, menus and file dialogs.
  QPalette colours = PaletteOf(QColor(15, 17, 21), QColor(228, 231, 236));
  colours.setColor(QPalette::Window, QColor(28, 32, 39));
  setPalette(colours);
  setPalette(PaletteOf(QColor(34, 39, 47), colours.color(QPalette::Text)), "QMenu");
  setFont(QFont("Inter", 10));
}

QString Application::CommandLine() { return arguments().mid(1).join(' '); }

QRect Application::Screen() { return primaryScreen()->geometry(); }

}  // namespace framework
