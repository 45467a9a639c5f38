#include "shell/task_list.h"

#include "platform/base/text.h"

namespace shell {

ActionRows LoadTaskList(const platform::WindowList& windows) {
  ActionRows rows;
  for (const auto& [window, caption] : windows.ProgramWindows()) {
    if (!windows.IsDesktopPart(window) && !windows.SkipsTaskbar(window))
      rows.push_back({ActionRow::Kind::Window, platform::Unmistakable(caption), {}, window});
  }
  return rows;
}

}  // namespace shell
