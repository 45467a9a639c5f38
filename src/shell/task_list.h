// The open windows, as the action panel lists them.
#pragma once

#include "platform/desktop/window_list.h"
#include "shell/action_row.h"

namespace shell {

// Topmost first. Panels and the desktop are no tasks.
ActionRows LoadTaskList(const platform::WindowList& windows);

}  // namespace shell
