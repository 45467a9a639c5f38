// What the launcher shows before it becomes the desktop frame: daverize.skn [STARTUP], and the first password.
#pragma once

#include "framework/main_window.h"

namespace daverize {

// Shows the window, which has been placed. The pictures stay, as a section of its layout.
void ShowStartupScreen(framework::MainWindow& window);

}  // namespace daverize
