// A row of the action panel's list. It is acted on by its kind and target, never by its text.
#pragma once

#include <vector>

#include "platform/files/path.h"

namespace shell {

struct ActionRow {
  enum class Kind { Folder, File, Window };

  Kind kind;
  QString text;
  platform::Path target;  // a file's full path, or a folder's path within the start menu
  quint32 window = 0;

  static ActionRow ForFile(const platform::Path& file) { return {Kind::File, platform::PathText(file.stem()), file}; }
};

using ActionRows = std::vector<ActionRow>;

}  // namespace shell
