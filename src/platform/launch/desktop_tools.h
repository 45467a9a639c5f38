// Jobs that every desktop has a tool of its own for. A table names the tools for one job, and the first of them that is
// installed is started. A program may bring tables of its own; those that several programs need are here.
#pragma once

#include "platform/launch/process.h"

namespace platform {

struct DesktopTool {
  QString desktop;    // the one it belongs to, as in CurrentDesktops; "" for a tool that stands alone
  Arguments command;  // an argument "%f" stands for the folder
};
using ToolTable = std::vector<DesktopTool>;

// The running desktop's own tools come first, then the others in the table's order. ENOENT when none is installed.
Result<void> StartFirstInstalled(ToolTable tools, const Path& folder = {});

ToolTable DateAndTimeTools();
ToolTable FileSearchTools();

}  // namespace platform
