// bare_window WIDTH HEIGHT PICTURE: the reference for start-up time and memory, a plain Qt window with 30 picture
// buttons and a text box.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setFixedSize(arguments.value(1).toInt(), arguments.value(2).toInt());
  for (int index = 0; index < 30; ++index) {
    auto* button = new QPushButton(QIcon(QPixmap(arguments.value(3))), {}, &window);
    button->setIconSize({96, 32});
    button->setGeometry(8 + index % 8 * 104, 8 + index / 8 * 40, 96, 32);
  }
  (new QLineEdit("Text", &window))->setGeometry(840, 8, 160, 32);
  window.show();
  return QApplication::exec();
}
