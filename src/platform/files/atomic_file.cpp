#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QRandomGenerator>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

// Saving through a symbolic link changes the file it names and keeps the link.
Path FollowLink(const Path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  Path target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

}  // namespace

Result<AtomicFile> AtomicFile::Create(const Path& target, const SaveOptions& options) {
  if (std::error_code error; !options.through_link && std::filesystem::is_symlink(target, error))
    return Error{PathText(target) + " is a link, and the file that it leads to is left as it is", ELOOP};
  Path path = options.replace ? FollowLink(target) : target;
  std::optional<mode_t> mode = options.mode;
  if (struct stat status; options.replace && stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return Error::FromCode(PathText(target), S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    // A rename asks only the folder, so the file's own write protection is honoured here.
    if (access(path.c_str(), W_OK) != 0) return PathError(target);
    if (!mode) mode = status.st_mode & 0777;
  }

  const Path folder = path.parent_path();
  std::optional<FileChanges> claim;
  Result<Path> named = Error{};
  if (options.within) {
    named = options.within->TemporaryFor(path);
    if (!named) return Error::FromCode(PathText(options.shown_as.value_or(target)), named.Failure().code);
  } else {
    // Without its record the temporary is saved all the same; a kill then leaves it for good, but nothing is lost.
    auto begun = FileChanges::Begin(folder);
    named = begun ? begun->TemporaryName() : Result<Path>(begun.Failure());
    if (named) {
      claim.emplace(begun.Take());
    } else if (IsFolder(folder)) {
      WarnOnFailure(named);
    }
  }
  const Path temporary =
      named ? named.Take() : folder / (".saving-" + std::to_string(QRandomGenerator::system()->generate64()));
  Descriptor file(open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode ? 0600 : 0666));
  if (!file) return Error::FromCode(PathText(options.shown_as.value_or(target)), errno);
  // File systems without modes refuse this, which is no reason not to save.
  if (mode) fchmod(file.Number(), *mode);
  return AtomicFile(std::move(path), temporary, std::move(file), options, std::move(claim));
}

AtomicFile::AtomicFile(Path target, Path temporary, Descriptor file, const SaveOptions& options,
                       std::optional<FileChanges> claim)
    : target_(std::move(target)),
      temporary_(std::move(temporary)),
      file_(std::move(file)),
      options_(options),
      claim_(std::move(claim)) {}

AtomicFile::~AtomicFile() {
  if (file_) unlink(temporary_.c_str());
}

Result<void> AtomicFile::Write(QByteArrayView bytes) {
  while (!bytes.isEmpty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(file_.Number(), bytes.data(), bytes.size()));
    if (written < 0) return PathError(Shown());
    bytes = bytes.sliced(written);
  }
  return {};
}

Result<void> AtomicFile::Commit() {
  if (options_.sync && fsync(file_.Number()) != 0) return PathError(Shown());
  if (!options_.replace) {
    if (const Result<void> renamed = RenameWithoutReplacing(temporary_, target_); !renamed)
      return Error::FromCode(PathText(Shown()), renamed.Failure().code);
  } else if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    return PathError(Shown());
  }
  file_ = Descriptor();
  if (claim_) claim_->Forget();
  if (options_.sync) SyncToDisk(target_.parent_path());
  return {};
}

Result<void> SaveFile(const Path& path, QByteArrayView bytes, const SaveOptions& options) {
  AtomicFile file = TRY(AtomicFile::Create(path, options));
  TRY(file.Write(bytes));
  return file.Commit();
}

Result<void> SaveTextFile(const Path& path, const QString& text, const SaveOptions& options) {
  return SaveFile(path, EncodeText(WithCrLf(text)), options);
}

Result<Descriptor> CreateLockedFile(const Path& path, mode_t mode) {
  // A file without a name is locked first and then linked in. Some file systems cannot make one.
  Descriptor file(open(path.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  if (file) {
    if (flock(file.Number(), LOCK_EX) != 0) return PathError(path);
    const std::string self = "/proc/self/fd/" + std::to_string(file.Number());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) return PathError(path);
    return file;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return PathError(path);
  // Here a tidier may find the file in the moment before it is locked, and takes it for a dead save's.
  file = Descriptor(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!file || flock(file.Number(), LOCK_EX) != 0) return PathError(path);
  return file;
}

Result<void> RenameWithoutReplacing(const Path& from, const Path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return PathError(to);
  // Some network and user-space file systems do not know the flag.
  if (struct stat status; lstat(to.c_str(), &status) == 0) return Error::FromCode(PathText(to), EEXIST);
  if (rename(from.c_str(), to.c_str()) != 0) return PathError(to);
  return {};
}

void SyncToDisk(const Path& path) {
  if (const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)); file) fsync(file.Number());
}

}  // namespace platform
