// The three database files of a mail folder, their tables, and what SQLite's transactions leave beside them.
#pragma once

#include "platform/files/path.h"

namespace mail {

struct FolderFiles {
  explicit FolderFiles(const platform::Path& directory);

  // Makes each file that is missing or holds none of its tables, as one does that was killed while it was made, and
  // adds what a file of its own lacks. A file of another engine, or one with tables of another's, stays as it is.
  Result<void> Create() const;
  bool AnyExists() const;
  // Removes the super-journals of transactions over several files that ended: those that SQLite no longer needs. Called
  // once every mail folder's databases were read, so that their hot journals have been rolled back.
  void RemoveStaleSuperJournals() const;

  platform::Path index;
  platform::Path data;
  platform::Path attachments;
};

}  // namespace mail
