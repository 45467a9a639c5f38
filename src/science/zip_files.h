// Exporting items into a zip archive.
#pragma once

#include "science/archive.h"

namespace science {

// For the text Mars.txt: every file of the folder that begins with "Mars." or "Mars-". Each once, in folder order.
Result<Paths> FilesToExport(const Path& folder, const QStringList& text_files);

// Adds the files under their bare names and keeps the archive's other members. The archive is written once, and stays
// as it was after a failure; a kill leaves at most the one save routine's hidden temporary file beside it. A file that
// cannot be read, or is a symbolic link, is reported and left out.
Result<void> ZipFiles(const Path& archive_file, const Paths& files, const Report& report);

}  // namespace science
