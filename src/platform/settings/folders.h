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

// A full path that a start in another home stored names that home's folder: a home copied whole to a new account, or
// restored from a backup beside the old one, keeps the store of the first. Where `stored` is `own_default` as another
// home lays it out, the same path below a hidden folder of that home (".local/share/daverize"), it is read as
// `own_default`; any other path is a folder that the user chose, and stays.
Path InThisHome(const Path& stored, const Path& own_default);

// The user's own folder first, then the system's.
std::vector<Path> XdgConfigFolders();
std::vector<Path> XdgDataFolders();

}  // namespace platform
