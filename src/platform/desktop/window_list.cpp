#include "platform/desktop/window_list.h"

#include <algorithm>

#include "platform/desktop/icons.h"
#include "platform/desktop/x11_display.h"

namespace platform {

QString CaptionOf(QByteArrayView net_wm_name, QByteArrayView wm_name, bool wm_name_is_utf8) {
  if (!net_wm_name.isEmpty()) return QString::fromUtf8(net_wm_name);
  return wm_name_is_utf8 ? QString::fromUtf8(wm_name) : QString::fromLatin1(wm_name);
}

QImage IconOf(const std::vector<quint32>& words, int width) {
  // Any number of pictures, each its width, its height and its pixels.
  QImage best;
  for (size_t at = 0; at + 2 < words.size();) {
    const quint64 pixels = quint64{words[at]} * words[at + 1];
    if (pixels == 0 || pixels > words.size() - at - 2) break;
    const QImage image(reinterpret_cast<const uchar*>(&words[at + 2]), words[at], words[at + 1], QImage::Format_ARGB32);
    if (SuitsBetter(image, best, width)) best = image;
    at += 2 + pixels;
  }
  return best.copy();
}

WindowList::WindowList() : x11_(ToolkitConnection()) {}

WindowList::~WindowList() = default;

std::vector<ProgramWindow> WindowList::ProgramWindows() const {
  std::vector<ProgramWindow> windows;
  if (!x11_) return windows;
  const auto bottom_up = x11_->Words(x11_->Root(), x11_->Atoms()._NET_CLIENT_LIST_STACKING);
  for (auto window = bottom_up.rbegin(); window != bottom_up.rend(); ++window) {
    const auto owner = x11_->Words(*window, XCB_ATOM_WM_TRANSIENT_FOR);
    const bool is_dialog = !owner.empty() && std::ranges::count(bottom_up, owner[0]) > 0 && !IsToolWindow(owner[0]);
    if (!is_dialog && !IsToolWindow(*window)) windows.push_back({*window, Caption(*window)});
  }
  return windows;
}

std::optional<WindowId> WindowList::FindAppWindow(const QString& caption) const {
  std::optional<WindowId> found;
  for (const ProgramWindow& window : ProgramWindows()) {
    if (window.caption == caption) found = window.id;
  }
  return found;
}

QString WindowList::Caption(WindowId window) const {
  if (!x11_) return {};
  const QByteArray modern = x11_->Property(window, x11_->Atoms()._NET_WM_NAME);
  if (!modern.isEmpty()) return CaptionOf(modern, {}, false);
  xcb_atom_t type = XCB_ATOM_NONE;
  const QByteArray old = x11_->Property(window, XCB_ATOM_WM_NAME, &type);
  return CaptionOf({}, old, type == x11_->Atoms().UTF8_STRING);
}

bool WindowList::IsToolWindow(WindowId window) const {
  if (!x11_) return false;
  const auto& atoms = x11_->Atoms();
  const std::array tool_types = {atoms._NET_WM_WINDOW_TYPE_UTILITY, atoms._NET_WM_WINDOW_TYPE_TOOLBAR,
                                 atoms._NET_WM_WINDOW_TYPE_MENU, atoms._NET_WM_WINDOW_TYPE_NOTIFICATION};
  const auto types = x11_->Words(window, atoms._NET_WM_WINDOW_TYPE);
  return std::ranges::find_first_of(types, tool_types) != types.end();
}

Result<void> WindowList::ToggleShowingDesktop() const {
  if (!x11_) return Error{"There is no X server"};
  x11_->ToggleShowingDesktop();
  return {};
}

void WindowList::BringToFront(WindowId window) const {
  if (!x11_) return;
  const auto& atoms = x11_->Atoms();
  // Some window managers would otherwise leave it on its own, unseen, virtual desktop.
  const auto desktop = x11_->Words(window, atoms._NET_WM_DESKTOP);
  if (!desktop.empty() && desktop[0] != 0xFFFFFFFF) {
    x11_->AskWindowManager(x11_->Root(), atoms._NET_CURRENT_DESKTOP, {desktop[0]});
  }
  x11_->AskWindowManager(window, atoms._NET_ACTIVE_WINDOW, {XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER});
}

bool WindowList::SkipsTaskbar(WindowId window) const {
  if (!x11_) return false;
  const auto states = x11_->Words(window, x11_->Atoms()._NET_WM_STATE);
  return std::ranges::count(states, x11_->Atoms()._NET_WM_STATE_SKIP_TASKBAR) > 0;
}

bool WindowList::IsDesktopPart(WindowId window) const {
  if (!x11_) return false;
  const auto& atoms = x11_->Atoms();
  return std::ranges::any_of(x11_->Words(window, atoms._NET_WM_WINDOW_TYPE), [&](xcb_atom_t type) {
    return type == atoms._NET_WM_WINDOW_TYPE_DOCK || type == atoms._NET_WM_WINDOW_TYPE_DESKTOP;
  });
}

bool WindowList::ReservesWorkArea(WindowId window) const {
  return x11_ && !x11_->Words(window, x11_->Atoms()._NET_WM_STRUT).empty();
}

QImage WindowList::Icon(WindowId window, int width) const {
  return x11_ ? IconOf(x11_->Words(window, x11_->Atoms()._NET_WM_ICON), width) : QImage();
}

void WindowList::ShowOnAllDesktops(WindowId window) const {
  if (x11_) x11_->AskWindowManager(window, x11_->Atoms()._NET_WM_DESKTOP, {0xFFFFFFFF});
}

}  // namespace platform
