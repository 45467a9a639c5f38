#include "platform/x11/connection.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr uint32_t kLongestProperty = 1 << 20;  // in 32-bit words

xcb_screen_t* DefaultScreen(xcb_connection_t* connection) {
  char* host = nullptr;
  int display = 0;
  int number = 0;
  if (xcb_parse_display(nullptr, &host, &display, &number)) std::free(host);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; number > 0 && screens.rem > 1; --number) xcb_screen_next(&screens);
  return screens.data;
}

}  // namespace

Result<std::unique_ptr<X11Connection>> X11Connection::Open() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return Error{"The display cannot be reached"};
  }
  return std::unique_ptr<X11Connection>(new X11Connection(connection, true));
}

X11Connection::X11Connection(xcb_connection_t* connection, bool owned)
    : connection_(connection), owned_(owned), screen_(DefaultScreen(connection)) {
  has_atoms_ = xcb_ewmh_init_atoms_replies(&atoms_, xcb_ewmh_init_atoms(connection_, &atoms_), nullptr);
}

X11Connection::~X11Connection() {
  if (has_atoms_) xcb_ewmh_connection_wipe(&atoms_);
  if (owned_) xcb_disconnect(connection_);
}

xcb_atom_t X11Connection::Atom(QByteArrayView name) const {
  const auto cookie = xcb_intern_atom(connection_, false, name.size(), name.data());
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QByteArray X11Connection::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t* type) const {
  const auto cookie = xcb_get_property(connection_, false, window, property, XCB_ATOM_ANY, 0, kLongestProperty);
  xcb_generic_error_t* error = nullptr;
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, &error));
  std::free(error);
  if (!reply) return {};
  if (type) *type = reply->type;
  return {static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

std::vector<uint32_t> PropertyWords(QByteArrayView bytes) {
  std::vector<uint32_t> words(bytes.size() / sizeof(uint32_t));
  if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * sizeof(uint32_t));
  return words;
}

std::vector<uint32_t> X11Connection::Words(xcb_window_t window, xcb_atom_t property) const {
  return PropertyWords(Property(window, property));
}

void X11Connection::SetNumbers(xcb_window_t window, xcb_atom_t property, const std::vector<uint32_t>& numbers,
                               xcb_atom_t type) const {
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 32, numbers.size(), numbers.data());
  xcb_flush(connection_);
}

void X11Connection::AskWindowManager(xcb_window_t window, xcb_atom_t request,
                                     const std::array<uint32_t, 5>& data) const {
  xcb_client_message_event_t event{
      .response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = window, .type = request};
  std::ranges::copy(data, event.data.data32);
  xcb_send_event(connection_, false, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  Sync();
}

void X11Connection::ToggleShowingDesktop() const {
  const auto showing = Words(Root(), atoms_._NET_SHOWING_DESKTOP);
  AskWindowManager(Root(), atoms_._NET_SHOWING_DESKTOP, {showing.empty() || showing.front() == 0});
}

void X11Connection::Sync() const {
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

}  // namespace platform
