#include "platform/files/ini_file.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"
#include "platform/files/file_lock.h"

namespace platform {

Result<IniFile::Snapshot> IniFile::Load() const {
  const Path path = Location();
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return PathError(path);
    bytes_.clear();
    stamp_.reset();
    return document_ = std::make_shared<IniDocument>();
  }
  const Stamp stamp = {static_cast<qint64>(status.st_ino), status.st_size,
                       status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec};
  if (stamp == stamp_) return document_;

  // File times are coarse: a file this young can change again under the same stamp, so its bytes decide next time.
  const bool settled = std::time(nullptr) > status.st_ctim.tv_sec + 2;
  QByteArray bytes = TRY(ReadFile(path));
  if (!document_ || bytes != bytes_) {
    document_ = std::make_shared<IniDocument>(bytes);
    bytes_ = std::move(bytes);
  }
  stamp_ = settled ? std::optional(stamp) : std::nullopt;
  return document_;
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
  TRY(SaveFile(path, bytes, {.mode = options_.mode}));
  document_ = std::move(document);
  bytes_ = std::move(bytes);
  stamp_.reset();
  return {};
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

}  // namespace platform
