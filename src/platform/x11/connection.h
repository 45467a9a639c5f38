// A connection to the X server with the window manager's atoms, for the platform layer's own use. A window may vanish
// at any moment, so a property that cannot be read is simply empty.
#pragma once

#include <xcb/xcb_ewmh.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/base/result.h"

namespace platform {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeReply>;

// The 32-bit items of a property's bytes, in the order and byte order that the server sends them; a part item at the
// end is left out.
std::vector<uint32_t> PropertyWords(QByteArrayView bytes);

class X11Connection {
 public:
  // A connection of its own, for code that has no window.
  static Result<std::unique_ptr<X11Connection>> Open();
  // Borrows the toolkit's connection.
  explicit X11Connection(xcb_connection_t* connection) : X11Connection(connection, false) {}
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;
  ~X11Connection();

  xcb_connection_t* Xcb() const { return connection_; }
  const xcb_ewmh_connection_t& Atoms() const { return atoms_; }
  xcb_window_t Root() const { return screen_->root; }
  xcb_atom_t Atom(QByteArrayView name) const;

  QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t* type = nullptr) const;
  // A property of 32-bit items: numbers, atoms or windows.
  std::vector<uint32_t> Words(xcb_window_t window, xcb_atom_t property) const;
  void SetNumbers(xcb_window_t window, xcb_atom_t property, const std::vector<uint32_t>& numbers,
                  xcb_atom_t type = XCB_ATOM_CARDINAL) const;

  void AskWindowManager(xcb_window_t window, xcb_atom_t request, const std::array<uint32_t, 5>& data) const;
  void ToggleShowingDesktop() const;
  // Returns when the server has handled all that was sent.
  void Sync() const;

 private:
  X11Connection(xcb_connection_t* connection, bool owned);

  xcb_connection_t* connection_;
  bool owned_;
  xcb_screen_t* screen_;
  xcb_ewmh_connection_t atoms_{};
  bool has_atoms_;
};

}  // namespace platform
