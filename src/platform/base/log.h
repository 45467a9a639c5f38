// Lines on standard error, for what goes wrong without being the user's concern.
#pragma once

#include "platform/base/result.h"

namespace platform {

void Warn(const QString& text);
void WarnOnFailure(const Result<void>& result);

}  // namespace platform
