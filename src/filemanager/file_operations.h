// Copying, moving, linking, renaming and making a folder. None ever replaces a file, and each either happens in full
// or leaves everything as it was.
#pragma once

#include "filemanager/item.h"
#include "filemanager/progress.h"

namespace filemanager {

enum class FileOperation { Copy, Move, Shortcut };

// For single files: a folder is refused. A copy keeps mode and time, and when its name is taken it gets one more try
// with "_copy" before the extension. A symbolic link is moved as a link, and copied as the file it leads to if any.
// Gives the file that was made.
Result<Path> PutIntoFolder(FileOperation operation, const Path& source, const Path& folder,
                           const Progress& progress = Unwatched);

// A file keeps its extension.
Result<void> RenameItem(const Path& folder, const Item& item, const std::string& new_base);

// One level only.
Result<void> CreateFolder(const Path& path);

}  // namespace filemanager
