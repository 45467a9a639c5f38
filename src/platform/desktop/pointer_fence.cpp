#include "platform/desktop/pointer_fence.h"

#include "platform/desktop/x11_listener.h"

namespace platform {

PointerFence::PointerFence(const QRegion& region, std::function<void()> entered)
    : x11_(X11Listener::Create([this, entered = std::move(entered)](int type, const xcb_generic_event_t& event) {
        if (type != XCB_ENTER_NOTIFY) return;
        if (std::ranges::count(windows_, reinterpret_cast<const xcb_enter_notify_event_t&>(event).event) == 0) return;
        QMetaObject::invokeMethod(this, entered, Qt::QueuedConnection);
      })) {
  if (!x11_) return;
  for (const QRect& part : region) {
    windows_.push_back(x11_->CreateUnseenWindow(ToServerPixels(part), XCB_EVENT_MASK_ENTER_WINDOW));
    x11_->Try(xcb_map_window_checked(x11_->Xcb(), windows_.back()));
  }
}

PointerFence::~PointerFence() {
  for (const xcb_window_t window : windows_) x11_->Try(xcb_destroy_window_checked(x11_->Xcb(), window));
}

}  // namespace platform
