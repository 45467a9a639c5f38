#include "filemanager/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "platform/launch/shell_link.h"

namespace filemanager {
namespace {

using namespace platform;
using Status = struct stat;

constexpr size_t kKernelStep = 8 << 20;
constexpr size_t kBufferSize = 1 << 20;

Result<Status> StatusOf(const Path& path) {
  Status status;
  if (lstat(path.c_str(), &status) != 0) return PathError(path);
  return status;
}

// A link that leads nowhere takes a name too.
bool IsTaken(const Path& path) { return bool(StatusOf(path)); }

Error Taken(const Path& path) { return Error::FromCode(PathText(path), EEXIST); }

bool IsUnchanged(const Status& before, const Status& now) {
  const auto marks = [](const Status& s) { return std::tie(s.st_ino, s.st_size, s.st_mtim.tv_sec, s.st_mtim.tv_nsec); };
  return marks(before) == marks(now);
}

// The number of bytes that were passed on; 0 at the end.
Result<qint64> CopyStep(int from, const Path& source, AtomicFile& to, QByteArray& buffer) {
  const ssize_t copied = copy_file_range(from, nullptr, to.FileDescriptor(), nullptr, kKernelStep, 0);
  if (copied > 0) return copied;
  // Between file systems the kernel declines, and for its own files it claims an early end.
  const ssize_t count = TEMP_FAILURE_RETRY(read(from, buffer.data(), buffer.size()));
  if (count < 0) return PathError(source);
  TRY(to.Write(QByteArrayView(buffer).first(count)));
  return count;
}

// A copy that is a step of a change of several files gives the change, and the name that the user knows.
Result<void> CopyContent(const Path& source, const Path& target, const Progress& progress,
                         FileChanges* within = nullptr, std::optional<Path> shown_as = {}) {
  // Merely opening a pipe or a device may have an effect.
  Status status;
  if (stat(source.c_str(), &status) != 0) return PathError(source);
  if (!S_ISREG(status.st_mode)) return Error{PathText(source) + ": A device, socket or pipe cannot be copied", EINVAL};
  const Descriptor from(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!from) return PathError(source);

  AtomicFile to = TRY(AtomicFile::Create(
      target, {.mode = status.st_mode & 0777, .replace = false, .within = within, .shown_as = std::move(shown_as)}));
  QByteArray buffer(kBufferSize, Qt::Uninitialized);
  for (qint64 done = 0; const qint64 step = TRY(CopyStep(from.Number(), source, to, buffer)); done += step) {
    // The disk starts on this stretch while the next is read, which shortens the closing sync.
    sync_file_range(to.FileDescriptor(), done, step, SYNC_FILE_RANGE_WRITE);
    TRY(progress(Share(done + step, status.st_size)));
  }
  const timespec times[] = {status.st_atim, status.st_mtim};
  futimens(to.FileDescriptor(), times);
  return to.Commit();
}

Result<void> CopySymbolicLink(const Path& source, const Path& target) {
  std::error_code error;
  std::filesystem::copy_symlink(source, target, error);
  if (error) return Error::FromCode(PathText(target), error.value());
  SyncToDisk(target.parent_path());
  return {};
}

Result<Path> Copy(const Path& source, Path target, const Progress& progress) {
  if (IsTaken(target)) {
    const std::string name = target.filename();
    const auto [base, extension] = SplitName(name);
    if (extension.empty()) return Taken(target);
    target.replace_filename(std::string(base).append("_copy").append(extension));
    if (IsTaken(target)) return Taken(target);
  }
  TRY(FileExists(source) ? CopyContent(source, target, progress) : CopySymbolicLink(source, target));
  return target;
}

// Between file systems the copy waits under a hidden name, and the source goes only once the copy has its name: a kill
// on the way leaves one of the two, which the next listing of the target's folder settles.
Result<void> MoveByCopy(const Path& source, const Status& status, const Path& target, const Progress& progress) {
  FileChanges changes = TRY(FileChanges::Begin(target.parent_path()));
  return changes.Settle([&]() -> Result<void> {
    const Path copy = TRY(changes.HiddenName());
    TRY(S_ISLNK(status.st_mode) ? CopySymbolicLink(source, copy)
                                : CopyContent(source, copy, progress, &changes, target));
    // Should the source have gone meanwhile, the copy is all there is.
    const auto now = StatusOf(source);
    if (!now && now.Failure().code != ENOENT) return now.Failure();
    if (now && !IsUnchanged(status, *now)) return Error{PathText(source) + ": It changed during the move", EBUSY};
    TRY(changes.Move(copy, target));
    if (now) TRY(changes.RemoveWhenDone(source));
    return {};
  }());
}

Result<Path> Move(const Path& source, const Status& status, const Path& target, const Progress& progress) {
  if (IsTaken(target)) return Taken(target);
  Result<void> renamed = RenameWithoutReplacing(source, target);
  if (!renamed && renamed.Failure().code == EXDEV) renamed = MoveByCopy(source, status, target, progress);
  TRY(renamed);
  return target;
}

Result<Path> Link(const Path& source, const Path& folder) {
  const std::string name = source.filename();
  const Path shortcut = folder / std::string(SplitName(name).base).append(".lnk");
  TRY(CreateShortcut(shortcut, {.target = source}));
  return shortcut;
}

}  // namespace

Result<Path> PutIntoFolder(FileOperation operation, const Path& source, const Path& folder, const Progress& progress) {
  const Status status = TRY(StatusOf(source));
  if (IsFolder(source)) {
    return Error{PathText(source) + " is a folder. Only files can be copied, moved or linked.", EISDIR};
  }
  if (operation == FileOperation::Shortcut) return Link(source, folder);
  const Path target = folder / source.filename();
  return operation == FileOperation::Copy ? Copy(source, target, progress) : Move(source, status, target, progress);
}

Result<void> RenameItem(const Path& folder, const Item& item, const std::string& new_base) {
  if (new_base.empty() || new_base.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
    return Error::FromCode(QString::fromStdString(new_base), EINVAL);
  }
  return RenameWithoutReplacing(folder / item.name, folder / std::string(new_base).append(SplitName(item).extension));
}

Result<void> CreateFolder(const Path& path) {
  if (mkdir(path.c_str(), 0777) != 0) return PathError(path);
  return {};
}

}  // namespace filemanager
