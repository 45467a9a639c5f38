#include "platform/tray/embedded_icons.h"

#include <xcb/xfixes.h>

#include "platform/desktop/bar_tips.h"
#include "platform/desktop/window_list.h"
#include "platform/desktop/x11_display.h"

namespace platform {

namespace {

constexpr uint32_t kRequestDock = 0;
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint8_t kSentByAProgram = 0x80;

xcb_atom_t Selection(const X11Connection& x11) {
  int screen = 0;
  for (auto each = xcb_setup_roots_iterator(xcb_get_setup(x11.Xcb())); each.data->root != x11.Root(); ++screen) {
    xcb_screen_next(&each);
  }
  return x11.Atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
}

bool HasOwner(const X11Connection& x11, xcb_atom_t selection) {
  const XcbReply<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(x11.Xcb(), xcb_get_selection_owner(x11.Xcb(), selection), nullptr));
  return reply && reply->owner != XCB_WINDOW_NONE;
}

xcb_client_message_event_t Message(xcb_window_t window, xcb_atom_t type, const xcb_client_message_data_t& data) {
  return {.response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = window, .type = type, .data = data};
}

// For icons that take the colour of the tray's text: that, then the colours of an error, a warning and a success.
std::vector<uint32_t> SymbolColours() {
  std::vector<uint32_t> parts;
  const QColor text = QPalette().color(QPalette::WindowText);
  for (const QColor& colour : {text, QColor(230, 90, 90), QColor(240, 180, 60), QColor(90, 200, 120)}) {
    parts.insert(parts.end(), {colour.rgba64().red(), colour.rgba64().green(), colour.rgba64().blue()});
  }
  return parts;
}

template <typename Event>
const Event& As(const xcb_generic_event_t& event) {
  return reinterpret_cast<const Event&>(event);
}

}  // namespace

TrayEvent ReadTrayEvent(const xcb_generic_event_t& event, xcb_atom_t opcode) {
  using enum TrayEvent::Kind;
  // Any program may send any event, and a made-up loss of an icon would have its socket, and the icon inside,
  // destroyed.
  const uint8_t type = event.response_type & 0x7F;
  if (event.response_type & kSentByAProgram && type != XCB_CLIENT_MESSAGE) return {};
  switch (type) {
    case XCB_CLIENT_MESSAGE: {
      const auto& message = As<xcb_client_message_event_t>(event);
      if (message.type == opcode && message.data.data32[1] == kRequestDock) return {Dock, message.data.data32[2]};
      return {};
    }
    case XCB_SELECTION_CLEAR: return {Released, As<xcb_selection_clear_event_t>(event).owner};
    case XCB_DESTROY_NOTIFY: return {Gone, As<xcb_destroy_notify_event_t>(event).window};
    case XCB_REPARENT_NOTIFY: {
      const auto& moved = As<xcb_reparent_notify_event_t>(event);
      return {Moved, moved.window, moved.parent};
    }
    case XCB_CONFIGURE_REQUEST: return {SizeAsked, As<xcb_configure_request_event_t>(event).window};
    case XCB_MAP_REQUEST: return {MapAsked, As<xcb_map_request_event_t>(event).window};
    case XCB_MAP_NOTIFY: {
      const auto& shown = As<xcb_map_notify_event_t>(event);
      if (!shown.override_redirect || shown.event == shown.window) return {};
      return {Popped, shown.window, shown.event};
    }
    default: return {};
  }
}

EmbeddedIcons::EmbeddedIcons(TraySender& sender)
    : sender_(sender),
      x11_(X11Listener::Create([this](int, const xcb_generic_event_t& event) { HandleEvent(event); })) {
  if (x11_) Claim();
}

EmbeddedIcons::~EmbeddedIcons() {
  if (!manager_) return;
  GiveAllBack();
  xcb_destroy_window(x11_->Xcb(), manager_);
  x11_->Sync();
}

bool EmbeddedIcons::IsClaimed() {
  const auto x11 = ToolkitConnection();
  return x11 && HasOwner(*x11, Selection(*x11));
}

void EmbeddedIcons::Claim() {
  const xcb_atom_t selection = Selection(*x11_);
  if (HasOwner(*x11_, selection)) return;
  opcode_ = x11_->Atom("_NET_SYSTEM_TRAY_OPCODE");
  manager_ = x11_->CreateUnseenWindow({-1, -1, 1, 1}, XCB_EVENT_MASK_NO_EVENT);
  x11_->SetNumbers(manager_, x11_->Atom("_NET_SYSTEM_TRAY_ORIENTATION"), {0});
  x11_->SetNumbers(manager_, x11_->Atom("_NET_SYSTEM_TRAY_COLORS"), SymbolColours());
  xcb_set_selection_owner(x11_->Xcb(), manager_, selection, XCB_CURRENT_TIME);
  // To see the icons' tooltips appear; the toolkit keeps the events that it asked for itself.
  const XcbReply<xcb_get_window_attributes_reply_t> root(
      xcb_get_window_attributes_reply(x11_->Xcb(), xcb_get_window_attributes(x11_->Xcb(), x11_->Root()), nullptr));
  if (root) x11_->Listen(x11_->Root(), root->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
  x11_->Send(x11_->Root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY,
             Message(x11_->Root(), x11_->Atom("MANAGER"), {.data32 = {XCB_CURRENT_TIME, selection, manager_}}));
}

void EmbeddedIcons::HandleEvent(const xcb_generic_event_t& event) {
  const auto [kind, icon, parent] = ReadTrayEvent(event, opcode_);
  using enum TrayEvent::Kind;
  if (kind == Dock) {
    if (manager_) Embed(icon);
  } else if (kind == Released) {
    if (icon == manager_) GiveAllBack();
  } else if (kind == Gone) {
    Forget(icon);
  } else if (kind == Moved) {
    if (!Holds(icon) || parent == sockets_.at(icon).window) return;
    x11_->Try(xcb_change_save_set_checked(x11_->Xcb(), XCB_SET_MODE_DELETE, icon));
    Forget(icon);
  } else if (kind == SizeAsked) {
    ConfirmSize(icon);
  } else if (kind == MapAsked) {
    if (Holds(icon)) x11_->Try(xcb_map_window_checked(x11_->Xcb(), icon));
  } else if (kind == Popped) {
    if (parent == x11_->Root()) StandTipBesideBar(icon);
  }
}

QRect EmbeddedIcons::ServerRect(xcb_window_t window) const {
  xcb_connection_t* xcb = x11_->Xcb();
  const XcbReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr));
  const XcbReply<xcb_translate_coordinates_reply_t> corner(
      xcb_translate_coordinates_reply(xcb, xcb_translate_coordinates(xcb, window, x11_->Root(), 0, 0), nullptr));
  if (!size || !corner) return {};
  const int border = size->border_width;
  return {corner->dst_x - border, corner->dst_y - border, size->width + 2 * border, size->height + 2 * border};
}

// The windows that hold the pointer, from the top down, as the server tells them: a window over the bar, as a full
// screen one is, holds it where an icon lies below. Where the tip itself holds it, what lies below is unknown, and the
// pointer counts as on an icon within the icon's place.
bool EmbeddedIcons::PointerOnIcon(xcb_window_t tip) const {
  xcb_connection_t* xcb = x11_->Xcb();
  for (xcb_window_t window = x11_->Root();;) {
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, window), nullptr));
    if (!pointer || !pointer->same_screen || pointer->child == XCB_WINDOW_NONE) return false;
    if (pointer->child == tip) {
      const QPoint at(pointer->root_x, pointer->root_y);
      return std::ranges::any_of(sockets_,
                                 [&](const auto& socket) { return ServerRect(socket.second.window).contains(at); });
    }
    window = pointer->child;
    if (std::ranges::any_of(sockets_, [&](const auto& socket) { return socket.second.window == window; })) return true;
  }
}

void EmbeddedIcons::StandTipBesideBar(xcb_window_t tip) const {
  if (sockets_.empty() || !bar_) return;
  const auto types = x11_->Words(tip, x11_->Atom("_NET_WM_WINDOW_TYPE"));
  if (!std::ranges::count(types, x11_->Atom("_NET_WM_WINDOW_TYPE_TOOLTIP")) || !PointerOnIcon(tip)) return;
  xcb_connection_t* xcb = x11_->Xcb();
  const QRect shown = ServerRect(tip);
  const QRect bar = ServerRect(bar_->winId());
  const QRect screen = ToServerPixels(bar_->screen()->geometry());
  if (!shown.intersects(bar) && screen.contains(shown)) return;
  const QPoint corner = TipBesideBar(shown, bar, screen).topLeft();
  const uint32_t place[] = {uint32_t(corner.x()), uint32_t(corner.y())};
  x11_->Try(xcb_configure_window_checked(xcb, tip, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place));
}

void EmbeddedIcons::Embed(xcb_window_t icon) {
  if (Holds(icon)) return;
  xcb_connection_t* xcb = x11_->Xcb();
  // Should this program die, the server hands the window back unmapped and does not destroy it with the bar.
  const XcbReply<xcb_generic_error_t> refused(xcb_request_check(
      xcb, xcb_xfixes_change_save_set_checked(xcb, XCB_XFIXES_SAVE_SET_MODE_INSERT, XCB_XFIXES_SAVE_SET_TARGET_ROOT,
                                              XCB_XFIXES_SAVE_SET_MAPPING_UNMAP, icon)));
  if (refused) return;

  const xcb_window_t socket = xcb_generate_id(xcb);
  const uint32_t values[] = {0, true, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT};
  xcb_create_window(xcb, XCB_COPY_FROM_PARENT, socket, x11_->Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  sockets_[icon] = {socket};
  const XcbReply<xcb_generic_error_t> gone(
      xcb_request_check(xcb, xcb_reparent_window_checked(xcb, icon, socket, 0, 0)));
  if (gone) return Forget(icon);

  x11_->Send(icon, XCB_EVENT_MASK_NO_EVENT,
             Message(icon, x11_->Atom("_XEMBED"), {.data32 = {XCB_CURRENT_TIME, kEmbeddedNotify, 0, socket}}));
  sender_.Show(icon, WindowList().Caption(icon));
}

void EmbeddedIcons::LayOver(xcb_window_t icon, QWidget& picture) {
  if (!Holds(icon)) return;
  xcb_connection_t* xcb = x11_->Xcb();
  Socket& socket = sockets_.at(icon);
  const qreal scale = picture.devicePixelRatio();
  const QPoint corner = picture.mapTo(picture.window(), QPoint()) * scale;
  bar_ = picture.window();
  socket.size = picture.size() * scale;

  const uint32_t background = picture.palette().color(QPalette::Window).rgb() & RGB_MASK;
  xcb_change_window_attributes(xcb, socket.window, XCB_CW_BACK_PIXEL, &background);
  xcb_unmap_window(xcb, socket.window);
  xcb_reparent_window(xcb, socket.window, picture.window()->winId(), corner.x(), corner.y());
  x11_->Place(socket.window, {corner, socket.size});
  x11_->Place(icon, {QPoint(), socket.size});
  x11_->Try(xcb_map_window_checked(xcb, icon));
  // The toolkit cannot clip a window that is not its own.
  const bool fits = picture.parentWidget()->rect().contains(picture.geometry().center());
  if (fits) x11_->Try(xcb_map_window_checked(xcb, socket.window));
}

// An icon has no say in its size, but it waits for an answer.
void EmbeddedIcons::ConfirmSize(xcb_window_t icon) const {
  if (!Holds(icon)) return;
  const QSize size = sockets_.at(icon).size;
  x11_->Send(icon, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
             xcb_configure_notify_event_t{.response_type = XCB_CONFIGURE_NOTIFY,
                                          .event = icon,
                                          .window = icon,
                                          .width = static_cast<uint16_t>(size.width()),
                                          .height = static_cast<uint16_t>(size.height())});
}

void EmbeddedIcons::Forget(xcb_window_t icon) {
  const auto socket = sockets_.extract(icon);
  if (!socket) return;
  x11_->Try(xcb_destroy_window_checked(x11_->Xcb(), socket.mapped().window));
  sender_.Remove(icon);
}

void EmbeddedIcons::GiveAllBack() {
  xcb_connection_t* xcb = x11_->Xcb();
  while (!sockets_.empty()) {
    const auto [icon, socket] = *sockets_.begin();
    // A tray that takes over may have fetched it already.
    if (!x11_->Children(socket.window).empty()) {
      x11_->Try(xcb_unmap_window_checked(xcb, icon));
      x11_->Try(xcb_reparent_window_checked(xcb, icon, x11_->Root(), 0, 0));
    }
    x11_->Try(xcb_change_save_set_checked(xcb, XCB_SET_MODE_DELETE, icon));
    Forget(icon);
  }
}

}  // namespace platform
