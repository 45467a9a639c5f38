// The lines of an art file, cut into words.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/files/path.h"

namespace theme {

struct ArtLine {
  QString origin;  // "file:line"
  QStringList words;
  std::vector<ArtLine> drawing;  // the indented lines below it
};

Result<std::vector<ArtLine>> ReadArtFile(const platform::Path& file);

}  // namespace theme
