// The windows of all programs, as the window manager lists them.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class X11Connection;

using WindowId = quint32;

struct ProgramWindow {
  WindowId id;
  QString caption;
};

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

 private:
  std::unique_ptr<X11Connection> x11_;
};

}  // namespace platform
