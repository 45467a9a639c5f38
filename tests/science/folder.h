// A category's folder, written and read as a table of names and contents.
#pragma once

#include "science/item.h"
#include "support/support.h"

namespace science {

using Files = std::map<std::string, QByteArray>;

inline void Fill(const test::Scratch& folder, const Files& files) {
  for (const auto& [name, bytes] : files) folder.Write(name, bytes);
}

// Hidden files and those in folders too.
inline Files Contents(const Path& folder) {
  Files files;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (!file.is_directory()) files[file.path().lexically_relative(folder)] = platform::ReadFile(file).ValueOr("?");
  }
  return files;
}

inline QString Names(const Paths& files) {
  QStringList names;
  for (const Path& file : files) names << FileName(file);
  return names.join(' ');
}

}  // namespace science
