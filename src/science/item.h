// An item is the files of a category's folder that carry its name:
//
//   Mars.txt                          its text, which makes the item exist
//   Mars.wav, Mars-ANYTHING.wav       its sounds
//   Mars.EXT, Mars-ANYTHING.EXT       its pictures and films, where EXT ends in g, f, i or p
//
// Names match literally and without regard to case.
#pragma once

#include <vector>

#include "platform/files/file_io.h"

namespace science {

using platform::Path;
using Paths = std::vector<Path>;
using Listing = std::vector<platform::FolderEntry>;

// A file's name up to its first dot.
QString ItemName(const QString& file);
// A file's name before and after its last dot.
QStringView Stem(QStringView file);
QStringView Extension(QStringView file);
QString FileName(const Path& file);

// By name without regard to case, but Mars.jpg before Mars-00000001.jpg.
void SortInFolderOrder(Listing& files);

bool IsMediumOf(const QString& item_name, const QString& file);
bool IsSoundOf(const QString& item_name, const QString& file);

enum class MediaKind { None, Picture, Film };
// By the extension, in any letter case: jpg, jpeg, jpe, bmp and gif are pictures, mpg, mpeg and avi films.
MediaKind KindOf(const Path& file);
// The extension that an item's copy of the file gets. An item's files are told by the last letter of theirs, which a
// "jpe" does not pass, so such a picture becomes a "jpg".
QString MediumExtension(const QString& file);

// The text with every line ended by CR LF.
Result<QString> ReadWholeFile(const Path& file);

struct Item {
  Path text_file;
  QString text;  // "" when it cannot be read
  Paths media;
  Paths sounds;
};
Item ReadItem(const Path& text_file);

}  // namespace science
