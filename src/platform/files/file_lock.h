// An exclusive flock on a lock file, held while the object lives and dropped by the system when its process dies.
#pragma once

#include "platform/base/descriptor.h"
#include "platform/files/path.h"

namespace platform {

class FileLock {
 public:
  static Result<FileLock> Acquire(const Path& path);
  // Fails with EWOULDBLOCK while another holds it.
  static Result<FileLock> TryAcquire(const Path& path);
  // Whether some process holds a lock on the file, as the system's table of locks tells, without taking one: a probe
  // that took the lock for a moment would make a program that starts meanwhile take itself for a second instance.
  // False where there is no such file.
  static Result<bool> IsHeld(const Path& path);

 private:
  explicit FileLock(Descriptor file) : file_(std::move(file)) {}
  static Result<FileLock> Lock(const Path& path, int operation);

  Descriptor file_;
};

}  // namespace platform
