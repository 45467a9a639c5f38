#include "platform/files/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/base/text.h"

namespace platform {
namespace {

bool Exists(const Path& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

bool StartsWithDrive(const QString& text) { return text.size() >= 2 && text[0].isLetter() && text[1] == ':'; }

Path MatchChild(const Path& folder, const QString& name) {
  Path exact = folder / PathFromText(name);
  if (Exists(exact)) return exact;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.c_str()), closedir);
  if (!stream) return exact;
  // The least of several matches, so that the choice does not depend on the folder's order.
  std::string match;
  while (const dirent* entry = readdir(stream.get())) {
    const bool better = match.empty() || entry->d_name < match;
    if (better && EqualsIgnoringCase(QString::fromUtf8(entry->d_name), name)) match = entry->d_name;
  }
  return match.empty() ? exact : folder / match;
}

}  // namespace

Path PathFromText(const QString& text) { return text.toStdString(); }

QString PathText(const Path& path) { return QString::fromStdString(path.native()); }

Error PathError(const Path& path) {
  const int code = errno;
  return Error::FromCode(PathText(path), code);
}

Error LinkRefused(const Path& link) {
  return {PathText(link) + " is a link, and nothing is written where it leads.", ELOOP};
}

SuitePath SuitePath::FromText(const QString& text) {
  return SuitePath("/", StartsWithDrive(text) ? text.mid(2) : text);
}

bool SuitePath::IsFullPath(const QString& text) { return text.startsWith('/') || text.contains(':'); }

Path SuitePath::Resolve() const {
  const QStringList names = QString(rest_).replace('\\', '/').split('/', Qt::SkipEmptyParts);
  if (names.isEmpty()) return root_;
  if (Path exact = root_ / PathFromText(names.join('/')); Exists(exact)) return exact;
  Path path = root_;
  for (const QString& name : names) path = MatchChild(path, name);
  return path;
}

}  // namespace platform
