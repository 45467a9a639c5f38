// A folder held open by its descriptor, so that what is done in it stays in it. Its path leads through the open
// descriptor, so every call that takes a path acts in this very folder, even where its name is given to a link or to
// another folder meanwhile.
#pragma once

#include <string>
#include <vector>

#include "platform/base/descriptor.h"
#include "platform/files/path.h"

namespace platform {

enum class Missing { Fails, Made };

class HeldFolder {
 public:
  // Opens `base` as it stands, and then each of `names` inside it in turn without following a link: a link in the
  // place of a folder is refused with ELOOP and a message that names it. A missing folder fails with ENOENT, or is
  // made inside the one already held, so never where a link leads.
  static Result<HeldFolder> Open(const Path& base, const std::vector<std::string>& names, Missing missing);

  // Leads through the descriptor, for as long as this lives.
  const Path& Through() const { return through_; }
  // The path by which the user knows the folder.
  const Path& Shown() const { return shown_; }
  // A failure of what was done through Through() names the folder as the user knows it.
  Error ShownAs(Error failure) const;
  template <typename T>
  Result<T> ShownAs(Result<T> result) const {
    if (!result) return ShownAs(result.Failure());
    return result;
  }

 private:
  HeldFolder(Descriptor folder, Path shown);

  Descriptor folder_;
  Path through_;
  Path shown_;
};

}  // namespace platform
