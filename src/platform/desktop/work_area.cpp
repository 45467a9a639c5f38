#include "platform/desktop/work_area.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/desktop/x11_display.h"

namespace platform {
namespace {

// Left, right, top and bottom, then the stretch of each edge. Struts count from the edges of all screens together, and
// a side where the area reaches its own screen's edge reserves nothing.
std::vector<uint32_t> StrutsAround(const QRect& area, const QRect& screen, const QRect& all) {
  const int struts[] = {area.left() > screen.left() ? area.left() : 0,
                        area.right() < screen.right() ? all.right() - area.right() : 0,
                        area.top() > screen.top() ? area.top() : 0,
                        area.bottom() < screen.bottom() ? all.bottom() - area.bottom() : 0,
                        screen.top(),
                        screen.bottom(),
                        screen.top(),
                        screen.bottom(),
                        screen.left(),
                        screen.right(),
                        screen.left(),
                        screen.right()};
  return {std::begin(struts), std::end(struts)};
}

}  // namespace

WorkArea::WorkArea(QWidget& window) : window_(window), x11_(ToolkitConnection()) {
  if (x11_) qGuiApp->installNativeEventFilter(this);
}

WorkArea::~WorkArea() = default;

void WorkArea::Reserve(const QRect& area) {
  const QScreen* screen = QGuiApplication::screenAt(area.center());
  if (!x11_ || !screen || area.isEmpty()) return;
  QRect all;
  for (const QScreen* each : screen->virtualSiblings()) all |= ToServerPixels(each->geometry());
  const auto struts = StrutsAround(ToServerPixels(area), ToServerPixels(screen->geometry()), all);

  // Writing the same struts again would announce another change, and so on for ever.
  const xcb_window_t window = window_.winId();
  if (x11_->Words(window, x11_->Atoms()._NET_WM_STRUT_PARTIAL) == struts) return;
  x11_->SetNumbers(window, x11_->Atoms()._NET_WM_STRUT_PARTIAL, struts);
  x11_->SetNumbers(window, x11_->Atoms()._NET_WM_STRUT, {struts.begin(), struts.begin() + 4});
}

void WorkArea::Release() {
  if (!x11_ || !window_.internalWinId()) return;
  xcb_delete_property(x11_->Xcb(), window_.winId(), x11_->Atoms()._NET_WM_STRUT);
  xcb_delete_property(x11_->Xcb(), window_.winId(), x11_->Atoms()._NET_WM_STRUT_PARTIAL);
  x11_->Sync();
}

bool WorkArea::nativeEventFilter(const QByteArray&, void* message, qintptr*) {
  const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
  if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && event->atom == x11_->Atoms()._NET_WORKAREA) {
    QMetaObject::invokeMethod(this, &WorkArea::Changed, Qt::QueuedConnection);
  }
  return false;
}

}  // namespace platform
