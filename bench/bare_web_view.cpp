// bare_web_view FILE: the reference for the browser and the document viewer, a window that is nothing but a web view.

#include <QApplication>
#include <QWebEngineView>

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  QWebEngineView view;
  view.setWindowFlag(Qt::FramelessWindowHint);
  view.setFixedSize(1008, 680);
  view.load(QUrl::fromLocalFile(QApplication::arguments().value(1)));
  view.show();
  return QApplication::exec();
}
