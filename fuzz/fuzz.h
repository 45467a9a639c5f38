// What the fuzz targets share. A target takes one input; a promise of the code under test that does not hold stops
// the run, so that the fuzzer keeps the input that broke it.
#pragma once

#include <unistd.h>

#include <QByteArrayView>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files/path.h"

namespace fuzz {

inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "Broken: %s\n", promise);
  std::abort();
}

inline QByteArrayView Input(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)};
}

// A folder of this process's own, in the temporary folder.
inline const platform::Path& ScratchRoot() {
  static const platform::Path root = [] {
    const platform::Path made = platform::PathFromText(QDir::tempPath()) / ("fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    std::atexit([] { std::filesystem::remove_all(ScratchRoot()); });
    return made;
  }();
  return root;
}

// The scratch folder, emptied for the next input.
inline const platform::Path& EmptyScratch() {
  for (const auto& entry : std::filesystem::directory_iterator(ScratchRoot()))
    std::filesystem::remove_all(entry.path());
  return ScratchRoot();
}

}  // namespace fuzz
