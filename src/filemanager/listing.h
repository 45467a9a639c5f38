// What a view shows: a folder, the Main Panel or the cargo bay.
#pragma once

#include <QStringList>

#include "filemanager/item.h"
#include "filemanager/progress.h"
#include "platform/system/volumes.h"

namespace filemanager {

struct Listing {
  Path folder;  // empty for the Main Panel and the cargo bay
  std::vector<Item> items;

  // The full path that the item stands for; empty for the way up from a root, which leads to the Main Panel.
  Path Tag(const Item& item) const;
};

// Without doubled or closing slashes.
Path Tidied(const Path& path);
// Empty above the root.
Path ParentOf(const Path& folder);

// Both come unsorted. An entry that cannot be examined is listed by its name alone. What tidying the folder first
// found for the user to know is added to `notes`, also where the listing then fails or is called off.
Result<Listing> ReadFolder(const Path& folder, const Progress& progress = Unwatched, QStringList* notes = nullptr);
Listing MainPanel(const std::vector<platform::Volume>& drives, const Path& documents);

struct Name {
  std::string text;
  bool is_folder;  // as far as the folder itself tells
};

// Of an open folder, without "." and "..". `path` is for the failure's text.
Result<std::vector<Name>> ReadNames(int folder, const Path& path);

}  // namespace filemanager
