// The version that a program of the suite carries in its ELF section ".daverize.version".
#pragma once

#include "platform/files/path.h"

namespace platform {

// "a.b.c.d", read without running the program; "" when it carries none, "N/A" when it cannot be read.
QString GetFileVersion(const Path& program);

}  // namespace platform
