// The twenty control-panel commands, and the tools that a Linux desktop has for each.
#pragma once

#include "platform/launch/desktop_tools.h"

namespace engineering {

// By command word.
std::vector<std::pair<QString, platform::ToolTable>> Applets();

}  // namespace engineering
