// The part of the screen that maximised windows fill. It is claimed through the struts of one window, so it is given
// back by itself when that window dies. Other panels' struts count too: the result can be smaller than the request.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <memory>

namespace platform {

class X11Connection;

class WorkArea : public QObject, private QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit WorkArea(QWidget& window);
  ~WorkArea() override;

  // Keeps maximised windows inside `area`, given in screen pixels.
  void Reserve(const QRect& area);
  void Release();

 Q_SIGNALS:
  // The desktop's work area changed, through whichever program.
  void Changed();

 private:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  QWidget& window_;
  std::unique_ptr<X11Connection> x11_;
};

}  // namespace platform
