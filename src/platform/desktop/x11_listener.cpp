#include "platform/desktop/x11_listener.h"

#include <QGuiApplication>

namespace platform {

std::unique_ptr<X11Listener> X11Listener::Create(Handler handler) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return std::unique_ptr<X11Listener>(x11 ? new X11Listener(x11->connection(), std::move(handler)) : nullptr);
}

X11Listener::X11Listener(xcb_connection_t* connection, Handler handler)
    : X11Connection(connection), handler_(std::move(handler)) {
  qGuiApp->installNativeEventFilter(this);
}

void X11Listener::Try(xcb_void_cookie_t request) const {
  xcb_discard_reply(Xcb(), request.sequence);
  xcb_flush(Xcb());
}

void X11Listener::Listen(xcb_window_t window, uint32_t events) const {
  Try(xcb_change_window_attributes_checked(Xcb(), window, XCB_CW_EVENT_MASK, &events));
}

std::vector<xcb_window_t> X11Listener::Children(xcb_window_t window) const {
  const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(Xcb(), xcb_query_tree(Xcb(), window), nullptr));
  if (!tree) return {};
  const xcb_window_t* first = xcb_query_tree_children(tree.get());
  return {first, first + xcb_query_tree_children_length(tree.get())};
}

xcb_window_t X11Listener::CreateUnseenWindow(const QRect& place, uint32_t events) const {
  const xcb_window_t window = xcb_generate_id(Xcb());
  const uint32_t values[] = {true, events};
  xcb_create_window(Xcb(), 0, window, Root(), place.x(), place.y(), place.width(), place.height(), 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                    values);
  return window;
}

void X11Listener::Place(xcb_window_t window, const QRect& place) const {
  const int32_t values[] = {place.x(), place.y(), place.width(), place.height()};
  constexpr uint16_t kAll =
      XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
  Try(xcb_configure_window_checked(Xcb(), window, kAll, values));
}

bool X11Listener::nativeEventFilter(const QByteArray&, void* message, qintptr*) {
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  handler_(event.response_type & 0x7F, event);
  return false;
}

}  // namespace platform
