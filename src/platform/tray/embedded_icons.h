// The X11 system tray: each icon is a window of its owner, which is given a place inside ours (XEmbed). An owner's
// number is that window's.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/desktop/x11_listener.h"
#include "platform/tray/tray_sender.h"

namespace platform {

// What an event on the tray's windows asks of it. Of the events that another program sends, only a request to dock
// counts.
struct TrayEvent {
  enum class Kind { None, Dock, Released, Gone, Moved, SizeAsked, MapAsked, Popped };
  Kind kind = Kind::None;
  xcb_window_t window = XCB_WINDOW_NONE;  // the icon; for Released, the tray that lost the selection
  xcb_window_t parent = XCB_WINDOW_NONE;  // where a moved icon now lies; for Popped, the window told of it
  bool operator==(const TrayEvent&) const = default;
};
TrayEvent ReadTrayEvent(const xcb_generic_event_t& event, xcb_atom_t opcode);

class EmbeddedIcons {
 public:
  // Becomes the screen's tray unless there is one.
  explicit EmbeddedIcons(TraySender& sender);
  // The windows go back to their owners, who offer them to the next tray.
  ~EmbeddedIcons();

  static bool IsClaimed();

  bool Holds(xcb_window_t icon) const { return sockets_.contains(icon); }
  void LayOver(xcb_window_t icon, QWidget& picture);

 private:
  struct Socket {
    xcb_window_t window;
    QSize size;
  };

  void Claim();
  void HandleEvent(const xcb_generic_event_t& event);
  void Embed(xcb_window_t icon);
  void ConfirmSize(xcb_window_t icon) const;
  // An icon draws its own tooltip, which would stand below the screen at a bar of the bottom edge.
  void StandTipBesideBar(xcb_window_t tip) const;
  bool PointerOnIcon(xcb_window_t tip) const;
  QRect ServerRect(xcb_window_t window) const;
  void Forget(xcb_window_t icon);
  void GiveAllBack();

  TraySender& sender_;
  std::unique_ptr<X11Listener> x11_;
  xcb_window_t manager_ = XCB_WINDOW_NONE;
  xcb_atom_t opcode_ = XCB_ATOM_NONE;
  std::map<xcb_window_t, Socket> sockets_;
  QPointer<QWidget> bar_;
};

}  // namespace platform
