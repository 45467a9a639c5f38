// The open windows, as the action panel lists them.
#pragma once

#include "platform/desktop/window_list.h"
#include "shell/action_row.h"

namespace shell {

// Topmost first. Panels and the desktop are no tasks. A caption is a foreign window's own: what in it could pass for
// another character is written out, as "invoice<U+202E>gpj.exe", which drawn as it stands reads "invoiceexe.jpg".
ActionRows LoadTaskList(const platform::WindowList& windows);

}  // namespace shell
