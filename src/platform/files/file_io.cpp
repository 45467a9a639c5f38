#include "platform/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/base/descriptor.h"
#include "platform/base/text.h"

namespace platform {
namespace {

constexpr qsizetype kLargestFile = qsizetype{1} << 30;

Result<QByteArray> Read(const Path& path, qsizetype most, bool whole) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status;
  if (!file || fstat(file.Number(), &status) != 0) return PathError(path);
  if (!S_ISREG(status.st_mode)) return Error::FromCode(PathText(path), S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  if (whole && status.st_size > most) return Error::FromCode(PathText(path), EFBIG);

  // The size is only a hint: the kernel's own files report none.
  QByteArray bytes(std::min<qsizetype>(status.st_size > 0 ? status.st_size + 1 : 4096, most), Qt::Uninitialized);
  qsizetype filled = 0;
  while (filled < most) {
    if (filled == bytes.size()) bytes.resize(std::min(filled * 2, most));
    const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), bytes.data() + filled, bytes.size() - filled));
    if (count < 0) return PathError(path);
    if (count == 0) break;
    filled += count;
  }
  bytes.truncate(filled);
  return bytes;
}

}  // namespace

bool FileExists(const Path& path) { return access(path.c_str(), F_OK) == 0; }

bool IsFolder(const Path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

Result<QByteArray> ReadFile(const Path& path) { return Read(path, kLargestFile, true); }

Result<QByteArray> ReadFileStart(const Path& path, qsizetype most) { return Read(path, most, false); }

Result<QString> ReadTextFile(const Path& path) { return DecodeText(TRY(ReadFile(path))); }

Result<void> AppendToFile(const Path& path, QByteArrayView bytes) {
  const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (struct stat status; !file && errno == ELOOP && lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
    return LinkRefused(path);
  if (!file) return PathError(path);
  // Another name of the file, planted in its place, would lead the lines into whatever file that is.
  struct stat status;
  if (fstat(file.Number(), &status) != 0) return PathError(path);
  if (!S_ISREG(status.st_mode)) return Error::FromCode(PathText(path), S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  if (status.st_nlink > 1) {
    return Error{PathText(path) + " is a hard link: the file has other names too, and nothing is written to it.",
                 EMLINK};
  }
  const ssize_t written = TEMP_FAILURE_RETRY(write(file.Number(), bytes.data(), bytes.size()));
  if (written != bytes.size()) return Error::FromCode(PathText(path), written < 0 ? errno : ENOSPC);
  return {};
}

Result<void> RemoveFile(const Path& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return PathError(path);
  return {};
}

namespace {

Result<std::vector<std::string>> NamesIn(int folder, const std::string& shown) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(fcntl(folder, F_DUPFD_CLOEXEC, 0)), closedir);
  if (!stream) return Error::FromCode(QString::fromStdString(shown), errno);
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

Result<void> EmptyOpenFolder(int folder, const Path& path) {
  Result<void> emptied;
  for (const std::string& name : TRY(NamesIn(folder, path.native()))) {
    if (Result<void> one = RemoveTree(folder, name); !one && emptied) emptied = one;
  }
  return emptied;
}

std::pair<dev_t, ino_t> IdentityOf(int folder) {
  struct stat status = {};
  fstat(folder, &status);
  return {status.st_dev, status.st_ino};
}

// A folder on the way down: its name, the folder that holds it, and the folders in it that are still to go.
struct Level {
  std::string name;
  std::pair<dev_t, ino_t> holder;
  std::vector<std::string> folders;
};

}  // namespace

// One folder is open at a time, and the way back up is "..", which must be the folder that it came from: a tree of any
// depth is removed without running out of descriptors.
Result<void> RemoveTree(int folder, const std::string& name) {
  if (unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT) return {};
  if (errno != EISDIR && errno != EPERM) return Error::FromCode(QString::fromStdString(name), errno);
  const auto failed = [](const std::string& which) { return Error::FromCode(QString::fromStdString(which), errno); };
  Descriptor current(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!current) return failed(name);
  std::vector<Level> way = {{name, IdentityOf(folder), {}}};
  for (bool entered = true;;) {
    if (entered) {
      for (std::string& inner : TRY(NamesIn(current.Number(), way.back().name))) {
        if (unlinkat(current.Number(), inner.c_str(), 0) == 0 || errno == ENOENT) continue;
        if (errno != EISDIR && errno != EPERM) return failed(inner);
        way.back().folders.push_back(std::move(inner));
      }
    }
    if (!way.back().folders.empty()) {
      std::string inner = std::move(way.back().folders.back());
      way.back().folders.pop_back();
      Descriptor below(openat(current.Number(), inner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      entered = bool(below);
      if (!below && errno == ENOENT) continue;
      if (!below) return failed(inner);
      way.push_back({std::move(inner), IdentityOf(current.Number()), {}});
      current = std::move(below);
      continue;
    }
    const Level done = std::move(way.back());
    way.pop_back();
    Descriptor holder(way.empty() ? fcntl(folder, F_DUPFD_CLOEXEC, 0)
                                  : openat(current.Number(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!holder) return failed(done.name);
    // A folder on the way that was moved meanwhile is left where it went, with what it still holds.
    if (IdentityOf(holder.Number()) != done.holder)
      return Error{QString::fromStdString(done.name) + " was moved meanwhile, and is left as it is", EBUSY};
    if (unlinkat(holder.Number(), done.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) return failed(done.name);
    if (way.empty()) return {};
    current = std::move(holder);
    entered = false;
  }
}

Result<void> EmptyFolder(const Path& folder) {
  const Descriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened) return PathError(folder);
  return EmptyOpenFolder(opened.Number(), folder);
}

Result<void> MakeFolder(const Path& path, mode_t mode) {
  if (IsFolder(path)) return {};
  if (path.has_relative_path() && path.has_parent_path()) TRY(MakeFolder(path.parent_path()));
  if (mkdir(path.c_str(), mode) == 0) return {};
  Error error = PathError(path);
  if (IsFolder(path)) return {};
  return error;
}

Result<std::vector<FolderEntry>> ListFolder(const Path& folder, DotNames dot_names) {
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.c_str()), closedir);
  if (!stream) return PathError(folder);
  std::vector<FolderEntry> entries;
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || (name.starts_with('.') && dot_names == DotNames::LeftOut)) continue;
    Path path = folder / entry->d_name;
    const bool must_ask = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
    const bool is_folder = must_ask ? IsFolder(path) : entry->d_type == DT_DIR;
    entries.push_back({std::move(path), QString::fromUtf8(entry->d_name), is_folder});
  }
  std::ranges::sort(entries, [](const FolderEntry& a, const FolderEntry& b) {
    const int order = CompareIgnoringCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

Result<std::vector<FolderEntry>> ListFiles(const Path& folder, const QString& extension) {
  auto entries = TRY(ListFolder(folder));
  std::erase_if(entries, [&](const FolderEntry& entry) {
    return entry.is_folder || !entry.name.endsWith(extension, Qt::CaseInsensitive);
  });
  return entries;
}

}  // namespace platform
