// Permanent deletion. It never follows a symbolic link, never enters a mount and is never forced: a folder that holds
// something read-only or mounted is refused before anything in it is touched.
#pragma once

#include "filemanager/item.h"
#include "filemanager/progress.h"

namespace filemanager {

struct Deletion {
  std::vector<Path> gone;  // what was not there counts too
  Result<void> outcome;
};

// In order, up to the first failure.
Deletion DeletePaths(const std::vector<Path>& paths, const Progress& progress = Unwatched);

}  // namespace filemanager
