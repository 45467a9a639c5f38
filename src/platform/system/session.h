// Requests to the user's session. Both wait for an answer, so they are called off the window's thread.
#pragma once

#include "platform/base/result.h"

namespace platform {

enum class ExitMode { Restart = 2, LogOff = 4, PowerOff = 8 };

// Asks logind, which may in turn ask the user for authorisation.
Result<void> ExitSystem(ExitMode mode);

// The desktop's screen locker where there is one. Otherwise the X server blanks the screen, which locks nothing, and
// the failure says so and what to install.
Result<void> LockScreen();

}  // namespace platform
