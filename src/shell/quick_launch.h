// The Quick Launch folder: the files and shortcuts that the user keeps at hand.
#pragma once

#include "framework/suite.h"
#include "shell/action_row.h"

namespace shell {

// Puts a few entries into an empty folder, once: what the user removes stays away. What tidying the folder first
// found for the user to know is told with the start's own.
Result<void> SeedQuickLaunch(framework::Suite& suite);

ActionRows LoadQuickLaunch(const platform::Registry& registry);

}  // namespace shell
