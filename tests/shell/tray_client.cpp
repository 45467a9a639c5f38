// tray_client NAME COLOUR: a toolkit tray icon with a menu. It prints what happens to it, and each line of its input is
// a new colour.

#include <QMenu>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QSystemTrayIcon icon;
  const auto paint = [&](const QString& colour) {
    QPixmap picture(22, 22);
    picture.fill(QColor(colour));
    icon.setIcon(picture);
  };
  QMenu menu;
  menu.addAction("Pick me", [] { std::fputs("picked\n", stderr); });
  menu.addSeparator();
  QAction* choice = menu.addMenu("More")->addAction("Choice", [] { std::fputs("chosen\n", stderr); });
  choice->setCheckable(true);
  menu.addAction("Out of reach")->setEnabled(false);
  QObject::connect(&icon, &QSystemTrayIcon::activated, [](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) std::fputs("activated\n", stderr);
  });

  std::setvbuf(stdin, nullptr, _IONBF, 0);
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[32];
    std::fgets(line, sizeof line, stdin) ? paint(QString(line).trimmed()) : input.setEnabled(false);
  });

  paint(argv[2]);
  icon.setToolTip(argv[1]);
  icon.setContextMenu(&menu);
  icon.show();
  std::fputs("shown\n", stderr);
  return application.exec();
}
