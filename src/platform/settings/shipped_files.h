// Brings the shipped theme and documents into the suite folder, at the first start and after an upgrade.
//
// The shipped folder lists its files in ".shipped", a line "SHA-256  name" each. The suite folder keeps the list that
// it was last given, which tells a file that the user changed from one that is merely old.
#pragma once

#include "platform/files/path.h"

namespace platform {

// A file that the user changed or added is never overwritten or removed.
Result<void> InstallShippedFiles(const Path& shipped_folder, const Path& suite_folder);

// Whether a copy was ever finished in the suite folder: its theme is whole then, if perhaps of an older version.
bool HasFinishedCopy(const Path& suite_folder);

}  // namespace platform
