#include "platform/desktop/other_panels.h"

#include "platform/desktop/x11_listener.h"

namespace platform {

using namespace std::chrono_literals;

namespace {

constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

QRect PlaceOf(const X11Connection& x11, xcb_window_t window) {
  xcb_connection_t* xcb = x11.Xcb();
  const XcbReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr));
  const XcbReply<xcb_translate_coordinates_reply_t> corner(
      xcb_translate_coordinates_reply(xcb, xcb_translate_coordinates(xcb, window, x11.Root(), 0, 0), nullptr));
  return size && corner ? FromServerPixels(QRect(corner->dst_x, corner->dst_y, size->width, size->height)) : QRect();
}

}  // namespace

std::vector<quint32> PanelMark(const HiddenPanel& panel) {
  std::vector<quint32> mark = {panel.desktop};
  mark.insert(mark.end(), panel.states.begin(), panel.states.end());
  return mark;
}

std::optional<HiddenPanel> ReadPanelMark(const std::vector<quint32>& mark) {
  if (mark.empty()) return std::nullopt;
  return HiddenPanel{mark.front(), {mark.begin() + 1, mark.end()}};
}

OtherPanels::OtherPanels(WindowId own_panel)
    : x11_(X11Listener::Create([this](int type, const xcb_generic_event_t& event) {
        if (type != XCB_CREATE_NOTIFY && type != XCB_DESTROY_NOTIFY && type != XCB_REPARENT_NOTIFY) return;
        // All three start with the window that is listened to.
        const xcb_window_t parent = reinterpret_cast<const xcb_destroy_notify_event_t&>(event).event;
        if (std::ranges::count(watched_, parent) > 0) settle_.start(200ms);
      })) {
  if (!x11_) return;
  settle_.setSingleShot(true);
  settle_.callOnTimeout([this] { Update(); });

  const auto& atoms = x11_->Atoms();
  mark_ = x11_->Atom("_DAVERIZE_HIDDEN_PANEL");
  for (const xcb_window_t window : x11_->Children(x11_->Root())) {
    if (!x11_->Words(window, mark_).empty()) panels_.push_back({window, true, PlaceOf(*x11_, window)});
  }
  for (const xcb_window_t window : x11_->Words(x11_->Root(), atoms._NET_CLIENT_LIST)) {
    const auto types = x11_->Words(window, atoms._NET_WM_WINDOW_TYPE);
    has_desktop_ |= std::ranges::count(types, atoms._NET_WM_WINDOW_TYPE_DESKTOP) > 0;
    if (window != own_panel && std::ranges::count(types, atoms._NET_WM_WINDOW_TYPE_DOCK) > 0) {
      panels_.push_back({window, false, PlaceOf(*x11_, window)});
    }
  }
}

OtherPanels::~OtherPanels() {
  for (const Panel& panel : panels_) {
    if (panel.hidden) Show(panel.window);
  }
}

bool OtherPanels::HasWindowTitled(const QString& caption) const {
  if (!x11_) return false;
  const auto is_titled = [&](xcb_window_t window) { return windows_.Caption(window) == caption; };
  return std::ranges::any_of(x11_->Words(x11_->Root(), x11_->Atoms()._NET_CLIENT_LIST), is_titled) ||
         std::ranges::any_of(x11_->Children(x11_->Root()), is_titled);
}

void OtherPanels::SetHiding(bool hiding) {
  hiding_ = hiding;
  Update();
}

std::vector<QRect> OtherPanels::PlacesOnShow() const {
  std::vector<QRect> places;
  for (const Panel& panel : panels_) {
    if (!panel.hidden) places.push_back(panel.place);
  }
  return places;
}

void OtherPanels::Update() {
  watched_.clear();
  for (Panel& panel : panels_) {
    const bool hide = hiding_ && !WatchForGuests(panel.window);
    if (hide != std::exchange(panel.hidden, hide)) hide ? Hide(panel.window) : Show(panel.window);
  }
  Q_EMIT Changed();
}

// True when a window of another program lies inside. The upper bits of a window's number name the program that made it.
bool OtherPanels::WatchForGuests(WindowId window) {
  watched_.push_back(window);
  x11_->Listen(window, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
  const uint32_t program_bits = ~xcb_get_setup(x11_->Xcb())->resource_id_mask;
  return std::ranges::any_of(x11_->Children(window), [&](xcb_window_t child) {
    return ((child ^ window) & program_bits) != 0 || WatchForGuests(child);
  });
}

void OtherPanels::Hide(WindowId window) const {
  const auto desktop = x11_->Words(window, x11_->Atoms()._NET_WM_DESKTOP);
  const HiddenPanel panel{desktop.empty() ? kAllDesktops : desktop.front(),
                          x11_->Words(window, x11_->Atoms()._NET_WM_STATE)};
  x11_->SetNumbers(window, mark_, PanelMark(panel));
  x11_->Try(xcb_unmap_window_checked(x11_->Xcb(), window));
}

void OtherPanels::Show(WindowId window) const {
  const auto panel = ReadPanelMark(x11_->Words(window, mark_));
  if (!panel) return;
  xcb_connection_t* xcb = x11_->Xcb();
  x11_->SetNumbers(window, x11_->Atoms()._NET_WM_DESKTOP, {panel->desktop});
  x11_->Try(xcb_change_property_checked(xcb, XCB_PROP_MODE_REPLACE, window, x11_->Atoms()._NET_WM_STATE, XCB_ATOM_ATOM,
                                        32, panel->states.size(), panel->states.data()));
  x11_->Try(xcb_map_window_checked(xcb, window));
  x11_->Try(xcb_delete_property_checked(xcb, window, mark_));
  x11_->Sync();
}

}  // namespace platform
