// Which application opens a type of file, by the desktop's own lists: the defaults and added associations of the
// mimeapps.list files, then any installed desktop entry that names the type. A file's type is told by its name.
#pragma once

#include <QMimeType>

#include "platform/files/path.h"
#include "platform/settings/folders.h"

namespace platform {

// By the file name's glob alone: what its first bytes say does not count.
QMimeType TypeByName(const Path& path);

class Associations {
 public:
  // In order of precedence, as the XDG base directory rules give them.
  explicit Associations(std::vector<Path> config_folders = XdgConfigFolders(),
                        std::vector<Path> data_folders = XdgDataFolders())
      : config_folders_(std::move(config_folders)), data_folders_(std::move(data_folders)) {}

  // The desktop entry of the application for the type, or else for the nearest of its ancestors.
  std::optional<Path> ApplicationFor(const QMimeType& type) const;
  // The desktop's application for the links of a scheme, "mailto": that of the type "x-scheme-handler/mailto".
  std::optional<Path> ApplicationForScheme(const QString& scheme) const;

 private:
  // The first type that has one comes first.
  std::optional<Path> ApplicationForTypes(const QStringList& types) const;

  std::vector<Path> config_folders_;
  std::vector<Path> data_folders_;
};

}  // namespace platform
