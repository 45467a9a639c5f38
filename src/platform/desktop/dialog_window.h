// What a dialog asks of the window manager so that it stays with its window.
#pragma once

#include <QWidget>

namespace platform {

// Minimising a modal dialog hides its main window too, and nothing is left to bring either back. So the dialog offers
// neither minimising nor maximising. Call it once the native window exists, before it is mapped.
void KeepWithItsWindow(QWidget& dialog);

}  // namespace platform
