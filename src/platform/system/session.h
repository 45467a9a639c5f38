// Requests to the user's session. Both wait for an answer, so they are called off the window's thread.
#pragma once

#include "platform/base/result.h"

namespace platform {

enum class ExitMode { Restart = 2, LogOff = 4, PowerOff = 8 };

// Asks logind, which may in turn ask the user for authorisation.
Result<void> ExitSystem(ExitMode mode);

// The desktop's own screen saver where there is one, otherwise the X server's.
Result<void> ActivateScreenSaver();

}  // namespace platform
