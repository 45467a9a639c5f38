// The toolkit's X11 connection together with its events, for windows that the toolkit does not know. For the platform
// layer only.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

#include "platform/desktop/x11_display.h"

namespace platform {

class X11Listener : public X11Connection, private QAbstractNativeEventFilter {
 public:
  using Handler = std::function<void(int type, const xcb_generic_event_t& event)>;
  // Null when the toolkit is not running on X11.
  static std::unique_ptr<X11Listener> Create(Handler handler);

  // Sends a checked request about another program's window, which may be gone by now.
  void Try(xcb_void_cookie_t request) const;
  void Listen(xcb_window_t window, uint32_t events) const;
  std::vector<xcb_window_t> Children(xcb_window_t window) const;
  // An unmapped window that draws nothing and that the window manager leaves alone.
  xcb_window_t CreateUnseenWindow(const QRect& place, uint32_t events) const;
  void Place(xcb_window_t window, const QRect& place) const;

  template <typename Event>
  void Send(xcb_window_t window, uint32_t mask, const Event& event) const {
    // The server reads 32 bytes, however short the event is.
    std::array<char, 32> bytes{};
    std::copy_n(reinterpret_cast<const char*>(&event), sizeof event, bytes.begin());
    Try(xcb_send_event_checked(Xcb(), false, window, mask, bytes.data()));
  }

 private:
  X11Listener(xcb_connection_t* connection, Handler handler);
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  Handler handler_;
};

}  // namespace platform
