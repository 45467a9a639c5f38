#include "platform/desktop/x11_display.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

std::unique_ptr<X11Connection> ToolkitConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? std::make_unique<X11Connection>(x11->connection()) : nullptr;
}

QRect ToServerPixels(const QRect& logical) {
  const QScreen* screen = QGuiApplication::screenAt(logical.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  // A screen's origin is the same in both units; only distances from it are scaled.
  const QPoint origin = screen->geometry().topLeft();
  const qreal scale = screen->devicePixelRatio();
  return {origin + (logical.topLeft() - origin) * scale, logical.size() * scale};
}

QRect FromServerPixels(const QRect& native) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen->geometry().topLeft();
  return {origin + (native.topLeft() - origin) / screen->devicePixelRatio(),
          native.size() / screen->devicePixelRatio()};
}

}  // namespace platform
