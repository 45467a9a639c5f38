#include "platform/files/ini_file.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"
#include "platform/files/file_lock.h"

namespace platform {
namespace {

// File times are coarse: what is this young can change again under the same stamp.
bool Settled(const struct stat& status) { return std::time(nullptr) > status.st_ctim.tv_sec + 2; }

// Its change time moves whenever an entry is added, removed or renamed, and whenever its permissions change.
std::array<qint64, 3> FolderStamp(const struct stat& status) {
  return {static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
          status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec};
}

}  // namespace

Result<IniFile::Snapshot> IniFile::Load() const {
  // Override files are mostly missing, and finding that out anew means reading their folder for other spellings.
  if (document_ && StillMissing()) return document_;
  const Path path = Location();
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return PathError(path);
    bytes_.clear();
    stamp_.reset();
    RememberMissing(path);
    return document_ = std::make_shared<IniDocument>();
  }
  missing_from_.clear();
  const Stamp stamp = {static_cast<qint64>(status.st_ino), status.st_size,
                       status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec};
  if (stamp == stamp_) return document_;

  // A young file's bytes decide next time.
  const bool settled = Settled(status);
  QByteArray bytes = TRY(ReadFile(path));
  if (!document_ || bytes != bytes_) {
    document_ = std::make_shared<IniDocument>(bytes);
    bytes_ = std::move(bytes);
  }
  stamp_ = settled ? std::optional(stamp) : std::nullopt;
  return document_;
}

bool IniFile::StillMissing() const {
  if (missing_from_.empty()) return false;
  for (const auto& [folder, stamp] : missing_from_) {
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || FolderStamp(status) != stamp) {
      missing_from_.clear();
      return false;
    }
  }
  return true;
}

void IniFile::RememberMissing(const Path& path) const {
  missing_from_.clear();
  const Path& root = path_.Root();
  const Path top = root.has_filename() ? root : root.parent_path();
  std::vector<std::pair<Path, Stamp>> folders;
  for (Path folder = path.parent_path();; folder = folder.parent_path()) {
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || !Settled(status)) return;
    folders.emplace_back(folder, FolderStamp(status));
    if (folder == top || folder == folder.parent_path()) break;
  }
  missing_from_ = std::move(folders);
}

IniFile::Snapshot IniFile::Read() const {
  auto document = Load();
  if (document) return *document;
  Warn("Error Retrieving Key: " + document.Failure().message);
  return std::make_shared<IniDocument>();
}

std::optional<QString> IniFile::ReadIniValue(const QString& section, const QString& key) const {
  return Read()->ReadIniValue(section, key);
}

Result<void> IniFile::Edit(const std::function<Result<void>(IniDocument&)>& change) {
  const Path path = Location();
  std::optional<FileLock> lock;
  if (options_.locked) lock = TRY(FileLock::Acquire(path.native() + ".lock"));

  auto document = std::make_shared<IniDocument>(*TRY(Load()));
  TRY(change(*document));
  QByteArray bytes = document->Bytes();
  if (bytes == bytes_) return {};
  TRY(SaveFile(path, bytes, {.mode = options_.mode, .through_link = options_.through_link}));
  missing_from_.clear();
  document_ = std::move(document);
  bytes_ = std::move(bytes);
  stamp_.reset();
  return {};
}

Result<void> IniFile::Edit(const std::function<Result<void>(IniDocument&)>& change, FileChanges& changes) {
  const Path path = Location();
  if (options_.locked) return Error{PathText(path) + " is shared with other programs and is saved on its own"};
  struct stat status;
  const bool exists = lstat(path.c_str(), &status) == 0;
  if (exists && S_ISLNK(status.st_mode) && !options_.through_link) {
    return Error{PathText(path) + " is a link, and the file that it leads to is left as it is", ELOOP};
  }
  if (exists && !S_ISREG(status.st_mode)) return Error::FromCode(PathText(path), EINVAL);
  // A rename asks only the folder, so the file's own write protection is honoured here.
  if (exists && access(path.c_str(), W_OK) != 0) return PathError(path);

  IniDocument document(*TRY(Load()));
  TRY(change(document));
  const QByteArray bytes = document.Bytes();
  if (bytes == bytes_) return {};
  const Path replacement = TRY(changes.HiddenName());
  const std::optional<mode_t> mode = exists ? std::optional(status.st_mode & 0777) : options_.mode;
  TRY(SaveFile(replacement, bytes, {.mode = mode, .replace = false, .within = &changes, .shown_as = path}));
  // Whether the change stands is known only once every step is taken: the next read looks at the file again.
  missing_from_.clear();
  stamp_.reset();
  return changes.Replace(path, replacement);
}

Result<void> IniFile::WriteIniValue(const QString& section, const QString& key, const QString& value) {
  return Edit([&](IniDocument& document) { return document.Set(section, key, value); });
}

Result<void> IniFile::DeleteIniSetting(const QString& section, const QString& key) {
  if (section.isEmpty()) return RemoveFile(Location());
  return Edit([&](IniDocument& document) -> Result<void> {
    key.isEmpty() ? document.RemoveSection(section) : document.RemoveKey(section, key);
    return {};
  });
}

Result<void> IniFile::WriteIniValue(const QString& section, const QString& key, const QString& value,
                                    FileChanges& changes) {
  return Edit([&](IniDocument& document) { return document.Set(section, key, value); }, changes);
}

Result<void> IniFile::DeleteIniSetting(const QString& section, const QString& key, FileChanges& changes) {
  return Edit(
      [&](IniDocument& document) -> Result<void> {
        document.RemoveKey(section, key);
        return {};
      },
      changes);
}

}  // namespace platform
