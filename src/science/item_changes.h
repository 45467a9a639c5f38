// Making, saving and deleting an item. None of them touches another item's files, and one that fails leaves the folder
// as it was.
#pragma once

#include "platform/files/held_folder.h"
#include "science/item.h"

namespace science {

struct Draft {
  Path text_file;
  QString text;  // without the end of its last line
  Path sound;    // need not exist
  Paths media;   // the item's own files and files from elsewhere, in the order they are to have

  bool operator==(const Draft&) const = default;
};

// A category's folder, held for writing. It and the database folder above it must be real folders, not links: a copy of
// the database restored from elsewhere keeps its links, and one there would lead every write out of the database.
Result<platform::HeldFolder> HoldCategory(const Path& folder, platform::Missing missing = platform::Missing::Fails);

// Refuses a name that is taken, or that a file could not carry, and a category that HoldCategory refuses.
Result<Draft> NewDraft(const Path& folder, const QString& name);
Draft DraftOf(const Item& item);

// The media become NAME.EXT, NAME-00000001.EXT and so on. Files that the draft no longer lists stay in the folder.
Result<void> SaveItem(const Draft& draft);

// The text, and every NAME.ANYTHING and numbered file.
Result<void> DeleteItem(const Path& text_file);

// Earlier versions gave a picture, film or sound that a killed save had set aside the name "Recovered N.EXT", which
// belongs to no item; a file of that form that comes from elsewhere would pass for one.
bool IsRecoveredName(const QString& name);

// A category is one folder of the database, and its name comes from a theme's button: one plain name that leads out of
// the database nowhere and is none that the suite keeps for its own files. The failure tells why not.
Result<void> CheckCategoryName(const QString& name);

}  // namespace science
