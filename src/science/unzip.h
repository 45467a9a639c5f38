// Importing the members of a zip archive. An archive is outside input: whatever it says, nothing is written outside the
// chosen folder and no symbolic link is made or followed.
#pragma once

#include "science/archive.h"

namespace science {

Result<QStringList> ListMembers(const Path& archive_file);

enum class Overwrite { Yes, No, NoneOfTheRest };

struct UnzipQuestions {
  std::function<Overwrite(const QString& member)> replace;
  // Asked again while the answer is wrong, with `wrong` then; "" skips the member.
  std::function<QString(bool wrong)> password;
};

// `members` are names as ListMembers gives them. A file gets its name only when it is whole and its checksum is right.
// Nothing is written into a folder that HoldCategory refuses.
Result<void> UnzipArchive(const Path& archive_file, const QStringList& members, const Path& folder,
                          const UnzipQuestions& ask, const Report& report);

}  // namespace science
