// The programs that start with the session, when no other desktop is there to start them.
#pragma once

#include "framework/suite.h"

namespace shell {

// A command line of a Run key, or a file of an autostart folder.
using StartupItem = std::variant<QString, platform::Path>;

// The machine's Run and RunServices keys, the user's Run key, then the autostart folders, the user's first. The
// folders are left out while DAVERIZE_NO_AUTOSTART is set, as it is for a desktop inside another.
std::vector<StartupItem> ListStartupItems(const platform::Registry& registry);

// What cannot be started is skipped. Returns what the opener refused, for the bar to show.
std::vector<Error> RunStartupPrograms(framework::Suite& suite);

}  // namespace shell
