// One item of the file view or the cargo view, and the texts of its columns.
#pragma once

#include <sys/types.h>

#include "platform/files/path.h"

namespace filemanager {

using platform::Path;

enum class ItemKind : char { Parent, Drive, Documents, Folder, File };

struct Item {
  std::string name;  // within the listed folder; a full path in the Main Panel and the cargo bay
  ItemKind kind = ItemKind::File;
  mode_t mode = 0;  // 0 when it could not be examined; a symbolic link has its target's, unless it leads nowhere
  qint64 size = 0;
  qint64 modified = 0;

  std::string_view FileName() const;
  bool IsFileOrFolder() const { return kind == ItemKind::File || kind == ItemKind::Folder; }
};

// `name` lies in the open folder, or is a full path.
Item ExamineItem(int folder, std::string name);

struct NameParts {
  std::string_view base;
  std::string_view extension;  // with its dot
};

// A dot at the start or the end of a name does not start an extension.
NameParts SplitName(std::string_view file_name);
// What a rename edits and a sort compares: a folder has no extension.
NameParts SplitName(const Item& item);

// On one line: control characters show as their symbols, and the marks and controls of writing direction as their
// codes ("<U+202E>"), so that a name reads in the order of its characters.
QString ShownText(std::string_view bytes);
// The same for a message that names files, which keeps its own line ends: its words hold none of those characters.
QString ShownMessage(QStringView text);

QString NameText(const Item& item);
QString ExtensionText(const Item& item);
QString SizeText(const Item& item);
QString DateText(const Item& item);
// "ashr", a dash for each that is not set. No file here has an archive bit.
QString GetAttributeString(const Item& item);

}  // namespace filemanager
