// Shortcut files (.lnk) in the published shell link format. The target's exact bytes are stored as the link's local
// base path, with a Unicode spelling beside them for other readers.
#pragma once

#include "platform/files/atomic_file.h"

namespace platform {

struct ShellLink {
  Path target;
  QString arguments;
  QString description;
  quint16 hotkey = 0;
  qint32 show_command = 1;  // a normal window
  Path working_folder;
  Path icon_path;
  qint32 icon_index = 0;

  bool operator==(const ShellLink&) const = default;
};

// The name ends in ".lnk", in any letter case.
bool HasLinkExtension(const Path& path);

// Adds ".lnk" where it is missing. Either the finished link is put in place or nothing changes.
Result<void> CreateShortcut(Path link_path, const ShellLink& link, const SaveOptions& options = {.replace = false});

// The target is a full path. In a link from another system a drive stands for the root.
Result<ShellLink> ReadShortcut(const Path& link_path);

// Follows links to links, gathering their arguments, until the target is none. A loop fails with ELOOP.
Result<ShellLink> ResolveShortcut(const Path& link_path);

}  // namespace platform
