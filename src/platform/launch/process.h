// Starting programs that then lead a life of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/path.h"

namespace platform {

using Arguments = std::vector<std::string>;

// A name with a slash is taken as it is; any other but one with a colon is looked for along PATH.
std::optional<Path> FindProgram(const Path& name);

// A failure to start is reported; how the program ends is not. A program that cannot go into its working folder does
// not start.
Result<void> StartDetached(const Path& program, const Arguments& arguments, const Path& working_folder);

}  // namespace platform
