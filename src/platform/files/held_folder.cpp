#include "platform/files/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

Descriptor OpenInside(int folder, const std::string& name) {
  return Descriptor(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool IsLink(int folder, const std::string& name) {
  struct stat status;
  return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

Result<HeldFolder> HeldFolder::Open(const Path& base, const std::vector<std::string>& names, Missing missing) {
  Descriptor held(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!held) return PathError(base);
  Path shown = base;
  for (const std::string& name : names) {
    shown /= name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
      return Error::FromCode(PathText(shown), EINVAL);
    Descriptor next = OpenInside(held.Number(), name);
    if (!next && errno == ENOENT && missing == Missing::Made) {
      if (mkdirat(held.Number(), name.c_str(), 0777) != 0 && errno != EEXIST) return PathError(shown);
      next = OpenInside(held.Number(), name);
    }
    if (!next) {
      const int code = errno;
      if (IsLink(held.Number(), name)) return LinkRefused(shown);
      return Error::FromCode(PathText(shown), code);
    }
    held = std::move(next);
  }
  return HeldFolder(std::move(held), std::move(shown));
}

HeldFolder::HeldFolder(Descriptor folder, Path shown)
    : folder_(std::move(folder)),
      through_("/proc/self/fd/" + std::to_string(folder_.Number())),
      shown_(std::move(shown)) {}

Error HeldFolder::ShownAs(Error failure) const {
  failure.message.replace(PathText(through_), PathText(shown_));
  return failure;
}

}  // namespace platform
