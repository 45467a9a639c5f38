// Reading files and folders. Saving is in atomic_file.h.
#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/files/path.h"

namespace platform {

// True for a folder too.
bool FileExists(const Path& path);
bool IsFolder(const Path& path);

// Refuses what is not a regular file: a pipe or a device might never end.
Result<QByteArray> ReadFile(const Path& path);
Result<QByteArray> ReadFileStart(const Path& path, qsizetype most);
Result<QString> ReadTextFile(const Path& path);

// One write, so that the lines of several programs do not mix. A link in the file's place, symbolic or hard, is
// refused, and so is what is no regular file; a new file is the user's alone (mode 0600).
Result<void> AppendToFile(const Path& path, QByteArrayView bytes);
// A file that is not there counts as removed.
Result<void> RemoveFile(const Path& path);
// Removes the entry `name` of an open folder, and all that it holds if it is a folder, however deep. A link is removed,
// never followed, so nothing outside the entry is touched even where a folder in it is swapped for a link meanwhile.
Result<void> RemoveTree(int folder, const std::string& name);
// Removes all that the folder holds, by the same rule. A folder that is a link itself is refused and left as it is.
Result<void> EmptyFolder(const Path& folder);
// Makes missing parents too; the mode is that of the last folder.
Result<void> MakeFolder(const Path& path, mode_t mode = 0777);

struct FolderEntry {
  Path path;
  QString name;
  bool is_folder;  // links are followed
};

// The hidden entries, whose names start with a dot.
enum class DotNames { LeftOut, Included };

// In order of name, without regard to case.
Result<std::vector<FolderEntry>> ListFolder(const Path& folder, DotNames dot_names = DotNames::LeftOut);
// The files among them whose names end in `extension` (".skn"), in any letter case.
Result<std::vector<FolderEntry>> ListFiles(const Path& folder, const QString& extension = {});

}  // namespace platform
