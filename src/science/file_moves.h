// Changes to the files of one folder that happen all together or not at all: unless Keep is called, they are taken
// back when the object goes. No step ever replaces a file.
#pragma once

#include "science/item.h"

namespace science {

class FileMoves {
 public:
  explicit FileMoves(Path folder) : folder_(std::move(folder)) {}
  FileMoves(const FileMoves&) = delete;
  FileMoves& operator=(const FileMoves&) = delete;
  ~FileMoves();

  Result<void> Move(const Path& from, const Path& to);
  // These two give the free, hidden name under which the file now waits in the folder.
  Result<Path> SetAside(const Path& file);
  Result<Path> CopyIn(const Path& source);
  Result<void> Remove(const Path& file);

  void Keep();

 private:
  Path FreeName() const;

  Path folder_;
  std::vector<std::pair<Path, Path>> moves_;
  Paths copies_;
  Paths removed_;
};

}  // namespace science
