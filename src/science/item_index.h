// Listing and searching categories. There is no index on disk: the texts are read afresh every time.
#pragma once

#include <functional>

#include "science/item.h"

namespace science {

struct IndexEntry {
  Path text_file;
  QString line;  // the normalised text
};
// In order of the lines, without regard to case.
using Index = std::vector<IndexEntry>;

// Line breaks and commas become blanks.
QString NormalizeSearchText(QString text);

// Saves that a kill cut short are finished or taken back first, where HoldCategory takes the folder, and what that
// found for the user to know is added to `notes`. A text that cannot be read is passed over.
Result<Index> LoadCategoryIndex(const Path& folder, QStringList* notes = nullptr);

// The items whose text holds every word of the query, in any order and letter case. `scanned` is told the number of
// texts examined so far, from several threads.
Index SearchWords(const Paths& folders, const QString& query, const std::function<void(int)>& scanned);

}  // namespace science
