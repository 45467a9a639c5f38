#include "platform/settings/shipped_files.h"

#include <QCryptographicHash>
#include <QMap>

#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"
#include "platform/files/file_lock.h"

namespace platform {
namespace {

constexpr auto kList = ".shipped";

QMap<QString, QByteArray> DigestsByName(const QByteArray& list) {
  QMap<QString, QByteArray> digests;
  for (const QByteArray& line : list.split('\n')) {
    const qsizetype gap = line.indexOf("  ");
    if (gap > 0) digests.insert(QString::fromUtf8(line.mid(gap + 2)), line.left(gap));
  }
  return digests;
}

bool HasDigest(const Path& file, const QByteArray& digest) {
  const auto bytes = ReadFile(file);
  return bytes && QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex() == digest;
}

// A power cut during a first copy can leave empty files, which are not the user's work.
bool IsLeftover(const Path& file, const QByteArray& old_digest) {
  std::error_code ignored;
  return old_digest.isEmpty() && std::filesystem::file_size(file, ignored) == 0;
}

}  // namespace

Result<void> InstallShippedFiles(const Path& shipped_folder, const Path& suite_folder) {
  const QByteArray list = TRY(ReadFile(shipped_folder / kList));
  const auto installed_list = [&] { return ReadFile(suite_folder / kList).ValueOr({}); };
  if (installed_list() == list) return {};

  const FileLock lock = TRY(FileLock::Acquire(suite_folder / ".shipped.lock"));
  const auto shipped = DigestsByName(list);
  const auto installed = DigestsByName(installed_list());
  std::vector<Path> copied;
  for (const auto& [name, digest] : shipped.asKeyValueRange()) {
    const Path target = SuitePath(suite_folder, name).Resolve();
    const QByteArray old_digest = installed.value(name);
    if (FileExists(target) && !IsLeftover(target, old_digest)) {
      if (old_digest == digest || !HasDigest(target, old_digest)) continue;
    }
    TRY(MakeFolder(target.parent_path()));
    // Only an upgrade has something to lose; a first copy is synced in one batch, which is much quicker.
    TRY(SaveFile(target, TRY(ReadFile(shipped_folder / PathFromText(name))), {.sync = !old_digest.isEmpty()}));
    copied.push_back(target);
  }
  for (const Path& file : copied) SyncToDisk(file);
  return SaveFile(suite_folder / kList, list);
}

bool HasFinishedCopy(const Path& suite_folder) { return FileExists(suite_folder / kList); }

}  // namespace platform
