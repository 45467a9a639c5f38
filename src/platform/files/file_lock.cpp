#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/files/file_io.h"

namespace platform {

Result<FileLock> FileLock::Acquire(const Path& path) { return Lock(path, LOCK_EX); }

Result<FileLock> FileLock::TryAcquire(const Path& path) { return Lock(path, LOCK_EX | LOCK_NB); }

Result<bool> FileLock::IsHeld(const Path& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return errno == ENOENT ? Result<bool>(false) : PathError(path);
  // A line is "1: FLOCK  ADVISORY  WRITE 4242 fe:01:1234 0 EOF", the device's numbers in hexadecimal; one that waits
  // for the lock has "->" after its number.
  const QByteArray held = QByteArray::number(major(status.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(minor(status.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(quint64(status.st_ino));
  for (const QByteArray& line : TRY(ReadFile("/proc/locks")).split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() > 5 && words[1] != "->" && words[5] == held) return true;
  }
  return false;
}

Result<FileLock> FileLock::Lock(const Path& path, int operation) {
  TRY(MakeFolder(path.parent_path()));
  Descriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!file || TEMP_FAILURE_RETRY(flock(file.Number(), operation)) != 0) return PathError(path);
  return FileLock(std::move(file));
}

}  // namespace platform
