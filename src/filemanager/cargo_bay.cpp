#include "filemanager/cargo_bay.h"

#include <fcntl.h>

namespace filemanager {

Listing CargoBay::Items() const {
  Listing listing;
  for (const Path& path : paths_) listing.items.push_back(ExamineItem(AT_FDCWD, path));
  return listing;
}

void CargoBay::Add(const Path& path) {
  if (!path.is_absolute() || path.native().find('\0') != std::string::npos) return;
  if (std::find(path.begin(), path.end(), "..") != path.end()) return;
  if (Path tidied = Tidied(path); known_.insert(tidied).second) paths_.push_back(std::move(tidied));
}

void CargoBay::Remove(const std::vector<Path>& paths) {
  const std::set<std::string> leaving(paths.begin(), paths.end());
  std::erase_if(paths_, [&](const Path& entry) {
    for (Path above = entry; !above.empty(); above = ParentOf(above)) {
      if (leaving.contains(above)) return known_.erase(entry) > 0;
    }
    return false;
  });
}

}  // namespace filemanager
