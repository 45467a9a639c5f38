// The panels and the desktop of another environment that shares the screen.
//
// A hidden panel carries a mark that holds what the window manager forgets of it. So a panel that was left hidden by a
// crash is found again by the next OtherPanels, and comes back with the rest.
#pragma once

#include <QRect>
#include <QTimer>

#include "platform/desktop/window_list.h"

namespace platform {

class X11Listener;

// What the window manager forgets of a hidden panel. The mark is the desktop followed by the states.
struct HiddenPanel {
  quint32 desktop;
  std::vector<quint32> states;
  bool operator==(const HiddenPanel&) const = default;
};
std::vector<quint32> PanelMark(const HiddenPanel& panel);
// Nothing for an empty mark.
std::optional<HiddenPanel> ReadPanelMark(const std::vector<quint32>& mark);

class OtherPanels : public QObject {
  Q_OBJECT

 public:
  explicit OtherPanels(WindowId own_panel);
  // Brings every panel back.
  ~OtherPanels() override;

  // There is a panel or a desktop window.
  bool DesktopIsRunning() const { return !panels_.empty() || has_desktop_; }
  // Any top-level window, shown or not.
  bool HasWindowTitled(const QString& caption) const;

  // While hiding is on, a panel is on show only as long as it holds other programs' windows, such as tray icons.
  void SetHiding(bool hiding);
  // In screen pixels.
  std::vector<QRect> PlacesOnShow() const;

 Q_SIGNALS:
  void Changed();

 private:
  struct Panel {
    WindowId window;
    bool hidden;
    QRect place;  // taken beforehand: while the window manager brings a panel back, it lies elsewhere for a moment
  };

  void Update();
  bool WatchForGuests(WindowId window);
  void Hide(WindowId window) const;
  void Show(WindowId window) const;

  WindowList windows_;
  std::unique_ptr<X11Listener> x11_;
  quint32 mark_ = 0;
  std::vector<Panel> panels_;
  std::vector<WindowId> watched_;
  QTimer settle_;
  bool has_desktop_ = false;
  bool hiding_ = false;
};

}  // namespace platform
