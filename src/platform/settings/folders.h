// Where things are, by the XDG base directory rules.
#pragma once

#include <vector>

#include "platform/files/path.h"

namespace platform {

Path HomeFolder();
// The XDG documents folder where it exists, else the home folder.
Path DocumentsFolder();
// Holds the settings store and the registry.
Path ConfigFolder();
// Holds the themes, the documents and the user's data.
Path DefaultSuiteFolder();
// The folder of the running program, and so of all the suite's programs.
Path BinaryFolder();
// The theme and the documents as they were shipped; never written.
Path ShippedFolder();

// The user's own folder first, then the system's.
std::vector<Path> XdgConfigFolders();
std::vector<Path> XdgDataFolders();

}  // namespace platform
