// The three database files of a mail folder, and their tables.
#pragma once

#include "platform/files/path.h"

namespace mail {

struct FolderFiles {
  explicit FolderFiles(const platform::Path& directory);

  // Makes each file that is missing or empty, and leaves the others alone.
  Result<void> Create() const;

  platform::Path index;
  platform::Path data;
  platform::Path attachments;
};

}  // namespace mail
