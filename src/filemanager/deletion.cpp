#include "filemanager/deletion.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "filemanager/listing.h"
#include "platform/base/descriptor.h"

namespace filemanager {
namespace {

using platform::Descriptor;
using platform::PathError;
using platform::PathText;

using Visit = std::function<Result<void>(int folder, const Path& path, bool is_folder)>;

bool NotThere() { return errno == ENOENT || errno == ENOTDIR; }

// The attribute tells bind mounts too; kernels that lack it leave only the device to go by.
bool IsMount(int folder, const struct statx& status) {
  if (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return status.stx_attributes & STATX_ATTR_MOUNT_ROOT;
  struct statx above;
  return S_ISDIR(status.stx_mode) &&
         (statx(folder, "", AT_EMPTY_PATH, 0, &above) != 0 || above.stx_dev_major != status.stx_dev_major ||
          above.stx_dev_minor != status.stx_dev_minor);
}

// Visits a folder after its contents. Each step starts from the open folder above, so a name that is swapped for a link
// meanwhile cannot lead elsewhere.
Result<void> Walk(int folder, const Path& path, const Visit& visit) {
  const Path name = path.filename();
  struct statx status;
  if (statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE, &status) != 0) {
    return NotThere() ? Result<void>() : PathError(path);
  }
  if (IsMount(folder, status)) return Error{PathText(path) + ": A volume is mounted here", EBUSY};
  if (!(status.stx_mode & S_IWUSR)) return Error{PathText(path) + ": It is read-only", EACCES};
  if (S_ISDIR(status.stx_mode)) {
    const Descriptor inner(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner) return PathError(path);
    for (const Name& entry : TRY(ReadNames(inner.Number(), path))) TRY(Walk(inner.Number(), path / entry.text, visit));
  }
  return visit(folder, path, S_ISDIR(status.stx_mode));
}

Result<void> DeletePath(const Path& path, const Progress& progress) {
  const Path name = path.filename();
  if (name.empty() || name == "." || name == "..") return Error::FromCode(PathText(path), EINVAL);
  const Descriptor above(open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!above) return NotThere() ? Result<void>() : PathError(path);

  qint64 total = 0;
  TRY(Walk(above.Number(), path, [&](int folder, const Path& entry, bool is_folder) -> Result<void> {
    // A folder that could be emptied but not removed would be lost for nothing.
    if (is_folder && faccessat(folder, ".", W_OK, AT_EACCESS) != 0) return PathError(entry);
    ++total;
    return progress(0);
  }));
  qint64 done = 0;
  return Walk(above.Number(), path, [&](int folder, const Path& entry, bool is_folder) -> Result<void> {
    TRY(progress(Share(done++, total)));
    if (unlinkat(folder, entry.filename().c_str(), is_folder ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
      return PathError(entry);
    }
    return {};
  });
}

}  // namespace

Deletion DeletePaths(const std::vector<Path>& paths, const Progress& progress) {
  Deletion deletion;
  for (const Path& path : paths) {
    deletion.outcome =
        DeletePath(path, [&](double share) { return progress((deletion.gone.size() + share) / paths.size()); });
    if (!deletion.outcome) break;
    deletion.gone.push_back(path);
  }
  return deletion;
}

}  // namespace filemanager
