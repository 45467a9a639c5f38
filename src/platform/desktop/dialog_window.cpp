#include "platform/desktop/dialog_window.h"

#include "platform/desktop/x11_display.h"

namespace platform {
namespace {

// The window manager hints that a frameless window can still give: which of the window manager's functions it offers.
// Fields: flags, functions, decorations, input mode, status.
constexpr uint32_t kFunctionsAndDecorations = 1 | 2;
constexpr uint32_t kMoveAndClose = 4 | 32;

}  // namespace

void KeepWithItsWindow(QWidget& dialog) {
  // Some window managers offer minimising to every dialog and take it away only from a tool bar, so the type leads
  // with that one; a dialog it stays all the same.
  dialog.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
  // Others go by the functions that the window offers, which the toolkit names only for a window with a frame.
  if (!dialog.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  const auto x11 = ToolkitConnection();
  if (!x11) return;
  const xcb_atom_t hints = x11->Atom("_MOTIF_WM_HINTS");
  x11->SetNumbers(dialog.winId(), hints, {kFunctionsAndDecorations, kMoveAndClose, 0, 0, 0}, hints);
}

}  // namespace platform
