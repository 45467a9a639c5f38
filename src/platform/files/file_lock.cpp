#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include "platform/files/file_io.h"

namespace platform {

Result<FileLock> FileLock::Acquire(const Path& path) { return Lock(path, LOCK_EX); }

Result<FileLock> FileLock::TryAcquire(const Path& path) { return Lock(path, LOCK_EX | LOCK_NB); }

Result<FileLock> FileLock::Lock(const Path& path, int operation) {
  TRY(MakeFolder(path.parent_path()));
  Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!file || TEMP_FAILURE_RETRY(flock(file.Number(), operation)) != 0) return PathError(path);
  return FileLock(std::move(file));
}

}  // namespace platform
