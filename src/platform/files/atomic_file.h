// The one way a file is saved: written to a temporary dot-file, synced, and renamed into place. Until Commit succeeds
// the old file is untouched. The temporary is claimed by a record of its own (file_changes.h), or by the record of the
// changes that the save is a step of, so that tidying after a kill removes it, and never a file of that name that the
// suite did not make.
#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/base/descriptor.h"
#include "platform/files/file_changes.h"
#include "platform/files/path.h"

namespace platform {

struct SaveOptions {
  std::optional<mode_t> mode;  // otherwise the old file's, or the default for a new file
  bool replace = true;         // when off, an existing name fails with EEXIST
  bool sync = true;            // off only when the caller syncs a whole batch afterwards
  // A link in the file's place is followed, so that the file it names changes; when off, the save fails with ELOOP.
  bool through_link = true;
  // A save that is a step of these changes, whose record claims its temporary: it needs no record of its own.
  FileChanges* within = nullptr;
  // The name that a failure gives, where the file is saved under a hidden name of a change.
  std::optional<Path> shown_as;
};

class AtomicFile {
 public:
  static Result<AtomicFile> Create(const Path& target, const SaveOptions& options = {});
  AtomicFile(AtomicFile&&) = default;
  ~AtomicFile();

  int FileDescriptor() const { return file_.Number(); }
  Result<void> Write(QByteArrayView bytes);
  Result<void> Commit();

 private:
  AtomicFile(Path target, Path temporary, Descriptor file, const SaveOptions& options,
             std::optional<FileChanges> claim);

  const Path& Shown() const { return options_.shown_as ? *options_.shown_as : target_; }

  Path target_;
  Path temporary_;
  Descriptor file_;
  SaveOptions options_;
  std::optional<FileChanges> claim_;
};

Result<void> SaveFile(const Path& path, QByteArrayView bytes, const SaveOptions& options = {});
// Saves by the text rule, with CR LF line ends.
Result<void> SaveTextFile(const Path& path, const QString& text, const SaveOptions& options = {});

// A new file, locked with flock before its name appears, so that TidyFolder can tell that its process still lives.
// Some file systems cannot make a file without a name; there a tidier may find it in the moment before it is locked.
Result<Descriptor> CreateLockedFile(const Path& path, mode_t mode);

// Fails with EEXIST where rename would replace.
Result<void> RenameWithoutReplacing(const Path& from, const Path& to);
// Makes a file's content, or a folder's names, survive a power cut.
void SyncToDisk(const Path& path);

}  // namespace platform
