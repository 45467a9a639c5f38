// The Favorites folder, seen one folder at a time: a tree of Internet Shortcut files, NAME.url.
#pragma once

#include <vector>

#include "platform/files/path.h"

namespace browser {

struct FavoriteEntry {
  enum class Kind { Up, Folder, File };

  Kind kind;
  // As it is shown: in upper case with every character that could pass for another written out, and a file's without
  // its last four characters unless only dots would be left.
  QString name;
  platform::Path path;
};

class Favorites {
 public:
  explicit Favorites(platform::Path root) : root_(std::move(root)), shown_(root_) {}

  const platform::Path& Root() const { return root_; }
  const platform::Path& ShownFolder() const { return shown_; }
  // "Favorites\NEWS"
  QString Caption() const;

  // The way up, the folders, then the files. A folder that cannot be listed gives way to the root. What tidying the
  // folder first found for the user to know is added to `notes`.
  std::vector<FavoriteEntry> Show(platform::Path folder, QStringList* notes = nullptr);

  // Whatever the name holds, both lie directly in the shown folder.
  platform::Path ShortcutPath(const QString& name) const;
  Result<void> NewFolder(const QString& name) const;

 private:
  platform::Path root_;
  platform::Path shown_;
};

// Without ":", either slash and control characters.
QString FavoriteName(QString text);

// What a page's title proposes: neither hidden nor empty, without invisible characters, and short enough for a name of
// the disk with ".url". A title that names nothing gives the address's host, or "Favorite".
QString ProposedFavoriteName(const QString& title, const QString& address);

// "" for what is no shortcut or holds no address.
QString ReadUrlFile(const platform::Path& file);
Result<void> WriteUrlFile(const platform::Path& file, const QString& address);

}  // namespace browser
