// Where a file that came from outside, a mail's attachment or a download, is proposed to be saved.
#pragma once

#include "platform/files/path.h"

namespace platform {

// The last component of the name, at either slash, with control characters, those that turn the writing direction and
// the marks of one as blanks, and without leading dots and blanks or trailing blanks and dots: so a Return in the Save
// As box makes no hidden file, and no name that reads other than it looks. `fallback` when nothing is left.
QString ProposedFileName(const QString& name, const QString& fallback);

// Where such a file is first proposed: the user's Downloads folder, from the XDG user folders, where it is a folder;
// else the home folder.
Path DownloadFolder();

}  // namespace platform
