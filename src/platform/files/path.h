// The two kinds of path: the user's own, which are exact, and the suite's, which forgive slashes and letter case.
#pragma once

#include <QString>
#include <filesystem>

#include "platform/base/result.h"

namespace platform {

// An exact POSIX path. It may hold any byte, so it is never carried in a QString.
using Path = std::filesystem::path;

Path PathFromText(const QString& text);
// For showing: bytes that are not UTF-8 are replaced.
QString PathText(const Path& path);
// The error that errno now describes.
Error PathError(const Path& path);
// The refusal of a link in the place of a file or folder that is to be written: nothing is written where it leads.
Error LinkRefused(const Path& link);

// A path built from the suite folder or read from a skin. It takes either slash, and each component matches without
// regard to case, the exact spelling first.
class SuitePath {
 public:
  SuitePath() = default;
  explicit SuitePath(Path root, QString rest = {}) : root_(std::move(root)), rest_(std::move(rest)) {}
  // A stored full path: the text starts with a slash or a drive, which stands for the root.
  static SuitePath FromText(const QString& text);
  static bool IsFullPath(const QString& text);

  // Joins with a separator.
  SuitePath operator/(const QString& name) const { return SuitePath(root_, rest_ + '\\' + name); }

  // The file that exists under this name, or the one that a write should make.
  Path Resolve() const;
  // Where matching without regard to case begins: nothing above it is looked into.
  const Path& Root() const { return root_; }

 private:
  Path root_;
  QString rest_;
};

}  // namespace platform
