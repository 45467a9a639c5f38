// The windows of all programs, as the window manager lists them.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/result.h"

namespace platform {

class X11Connection;

using WindowId = quint32;

struct ProgramWindow {
  WindowId id;
  QString caption;
};

// A window's title from what its program wrote: _NET_WM_NAME, which is UTF-8, else WM_NAME, which is UTF-8 or Latin-1
// as its type says.
QString CaptionOf(QByteArrayView net_wm_name, QByteArrayView wm_name, bool wm_name_is_utf8);
// From _NET_WM_ICON: the smallest picture of at least this width, else the largest; null when there is none.
QImage IconOf(const std::vector<quint32>& words, int width);

class WindowList {
 public:
  WindowList();
  ~WindowList();

  // Topmost first, minimised ones included. Tool windows, and the dialogs of ordinary windows, are left out.
  std::vector<ProgramWindow> ProgramWindows() const;
  // The lowest of them with exactly this caption.
  std::optional<WindowId> FindAppWindow(const QString& caption) const;

  // Empty once the window is gone.
  QString Caption(WindowId window) const;
  // A palette, menu or notification. A panel is not one.
  bool IsToolWindow(WindowId window) const;
  // Restores it, raises it and gives it the keyboard.
  void BringToFront(WindowId window) const;

  // A panel, or the window that draws the desktop.
  bool IsDesktopPart(WindowId window) const;
  // The window asks taskbars and pagers not to list it.
  bool SkipsTaskbar(WindowId window) const;
  bool ReservesWorkArea(WindowId window) const;
  // The window's smallest icon of at least this width, else its largest; null when it has none.
  QImage Icon(WindowId window, int width) const;
  void ShowOnAllDesktops(WindowId window) const;
  // Hides every window to show the desktop, or shows them again.
  Result<void> ToggleShowingDesktop() const;

 private:
  std::unique_ptr<X11Connection> x11_;
};

}  // namespace platform
