// The collecting tray: full paths in the order they were added, each once. It is never stored.
#pragma once

#include <set>

#include "filemanager/listing.h"

namespace filemanager {

class CargoBay {
 public:
  const std::vector<Path>& Paths() const { return paths_; }
  Listing Items() const;

  // Refuses a path that is not full or that steps up with "..", since that may not be the item it appears to be.
  void Add(const Path& path);
  // Takes these out, and whatever lies within them.
  void Remove(const std::vector<Path>& paths);
  void Clear() { *this = {}; }

 private:
  std::vector<Path> paths_;
  std::set<std::string> known_;
};

}  // namespace filemanager
