#include "platform/files/file_changes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

using Identity = FileChanges::Identity;
using Place = FileChanges::Place;
using Step = FileChanges::Step;
using Kind = Step::Kind;
using Contents = FileChanges::Contents;
using Folders = std::vector<Descriptor>;

constexpr auto kHiddenPrefix = ".moving-";
constexpr auto kDone = "done";
constexpr std::pair<Kind, const char*> kWords[] = {
    {Kind::Move, "move"}, {Kind::Replace, "replace"}, {Kind::Keep, "keep"}, {Kind::Drop, "drop"}};

std::optional<Identity> IdentityOf(int folder, const std::string& name) {
  struct stat status;
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

std::optional<Identity> IdentityOf(int descriptor) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

QByteArray Encoded(const std::string& text) { return QByteArray::fromStdString(text).toPercentEncoding("/"); }

QByteArray Number(auto value) { return QByteArray::number(static_cast<qulonglong>(value)); }

QByteArray Words(const Place& place) { return Number(place.folder) + ' ' + Encoded(place.name); }

QByteArray Words(const Identity& identity) { return Number(identity.device) + ' ' + Number(identity.inode); }

QByteArray Line(const Step& step) {
  QByteArray line = std::ranges::find(kWords, step.kind, &std::pair<Kind, const char*>::first)->second;
  line += ' ' + Words(step.a);
  if (step.kind != Kind::Drop) line += ' ' + Words(step.b);
  return line + ' ' + Words(step.what) + '\n';
}

// Reads a record whole, or refuses it: every word must be of the form that the suite writes, and every name a plain
// name in one of the record's own folders.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) {
    // A line cut short by a kill or a full disk is no step: it was written before the step was taken.
    for (const QByteArray& line : bytes.first(std::max<qsizetype>(0, bytes.lastIndexOf('\n'))).split('\n')) {
      if (!line.isEmpty() && !Read(line.split(' '))) {
        refused_ = true;
        return;
      }
    }
  }
  std::optional<Contents> Take() { return refused_ ? std::nullopt : std::optional(std::move(contents_)); }

 private:
  bool Read(QList<QByteArray> line) {
    at_ = 1;
    words_ = std::move(line);
    const QList<QByteArray>& words = words_;
    const QByteArray& word = words[0];
    if (word == kDone && words.size() == 1) return contents_.done = true;
    if (word == "mark" && words.size() == 2) {
      contents_.mark = QByteArray::fromPercentEncoding(words[1]);
      return true;
    }
    if (word == "folder" && words.size() == 4) {
      const Path path = QByteArray::fromPercentEncoding(words[1]).toStdString();
      at_ = 2;
      const auto identity = IdentityWords();
      if (!identity || !path.is_absolute() || path.lexically_normal() != path) return false;
      contents_.folders.push_back({path, *identity});
      return true;
    }
    if (word == "name" && words.size() == 3) {
      const auto place = PlaceWords();
      if (!place || !IsLeftBySave(place->name)) return false;
      contents_.names.push_back(*place);
      return true;
    }
    for (const auto& [kind, name] : kWords) {
      if (word != name || words.size() != (kind == Kind::Drop ? 5 : 7)) continue;
      Step step{kind};
      auto a = PlaceWords();
      auto b = kind == Kind::Drop ? std::optional<Place>(Place()) : PlaceWords();
      auto what = IdentityWords();
      if (!a || !b || !what) return false;
      step.a = std::move(*a);
      step.b = std::move(*b);
      step.what = *what;
      contents_.steps.push_back(std::move(step));
      return true;
    }
    return false;
  }

  std::optional<qulonglong> NumberWord() {
    bool ok = false;
    const qulonglong value = words_[at_++].toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
  }
  std::optional<Place> PlaceWords() {
    const auto folder = NumberWord();
    std::string name = QByteArray::fromPercentEncoding(words_[at_++]).toStdString();
    if (!folder || *folder >= contents_.folders.size() || !IsPlainName(name)) return std::nullopt;
    return Place{static_cast<int>(*folder), std::move(name)};
  }
  std::optional<Identity> IdentityWords() {
    const auto device = NumberWord();
    const auto inode = NumberWord();
    if (!device || !inode) return std::nullopt;
    return Identity{static_cast<dev_t>(*device), static_cast<ino_t>(*inode)};
  }

  Contents contents_;
  QList<QByteArray> words_;
  int at_ = 1;
  bool refused_ = false;
};

// What the changes do, through the folders that the record names, so that no name can lead out of them.
class Settling {
 public:
  Settling(const Contents& contents, const Folders& folders) : contents_(contents), folders_(folders) {}

  // Every step is taken back that was taken. The first failure is given, and names the file that holds the data.
  Result<void> Undo() const {
    Result<void> undone;
    for (auto step = contents_.steps.rbegin(); step != contents_.steps.rend(); ++step) {
      const auto& [kind, a, b, what] = *step;
      // A step whose file is not where it went was never taken, or another file came meanwhile.
      if (kind == Kind::Drop || IdentityAt(b) != what) continue;
      // A replacement that is still there was never put in.
      if (kind == Kind::Replace && Exists(a)) continue;
      // A move is written down only while its target is free, so where both names are taken another came meanwhile.
      if (kind == Kind::Move && Exists(a)) {
        if (undone)
          undone = Error{PathText(PathOf(a)) + " is taken again. Its data is kept in " + PathText(PathOf(b)), EEXIST};
        continue;
      }
      if (PutBack(kind, a, b)) continue;
      const Error failure = PathError(PathOf(a));
      if (undone) undone = Error{failure.message + ". Its data is kept in " + PathText(PathOf(b)), failure.code};
    }
    return undone;
  }

  Result<void> Finish() const {
    for (const Step& step : contents_.steps) {
      if (step.kind != Kind::Drop || IdentityAt(step.a) != step.what) continue;
      if (unlinkat(Folder(step.a), step.a.name.c_str(), 0) != 0 && errno != ENOENT) return PathError(PathOf(step.a));
    }
    return RemoveHidden();
  }

  // Only a name that the record gave out, and only while it holds what the record's steps put there.
  Result<void> RemoveHidden() const {
    Result<void> removed;
    for (const Place& place : contents_.names) {
      const auto now = IdentityAt(place);
      if (!now) continue;
      if (const auto known = Expected(place); known && *known != *now) continue;
      if (Result<void> one = RemoveTree(Folder(place), place.name); !one) removed = one;
    }
    return removed;
  }

 private:
  // A moved file goes back only while its old name is free, also should another file take that name meanwhile.
  bool PutBack(Kind kind, const Place& to, const Place& from) const {
    if (kind != Kind::Move) return renameat(Folder(from), from.name.c_str(), Folder(to), to.name.c_str()) == 0;
    if (renameat2(Folder(from), from.name.c_str(), Folder(to), to.name.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Some network and user-space file systems do not know the flag.
    if (errno != EINVAL && errno != ENOSYS) return false;
    return !Exists(to) && renameat(Folder(from), from.name.c_str(), Folder(to), to.name.c_str()) == 0;
  }
  int Folder(const Place& place) const { return folders_[place.folder].Number(); }
  Path PathOf(const Place& place) const { return contents_.folders[place.folder].path / place.name; }
  std::optional<Identity> IdentityAt(const Place& place) const { return IdentityOf(Folder(place), place.name); }
  bool Exists(const Place& place) const { return IdentityAt(place).has_value(); }
  std::optional<Identity> Expected(const Place& place) const {
    for (const Step& step : contents_.steps) {
      if (step.a == place || (step.kind != Kind::Drop && step.b == place)) return step.what;
    }
    return std::nullopt;
  }

  const Contents& contents_;
  const Folders& folders_;
};

Result<Descriptor> OpenFolder(const Path& folder, int flags = 0) {
  Descriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
  if (!opened) return PathError(folder);
  return opened;
}

// The path by which the system knows an open folder now, free of links.
Path PathOfOpened(const Descriptor& folder, const Path& given) {
  std::error_code error;
  Path path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder.Number()), error);
  return error || !path.is_absolute() ? std::filesystem::absolute(given, error).lexically_normal() : path;
}

enum class Opened { All, Missing, Refused };

// The folder being tidied, which may have been renamed since its record was written.
struct Tidied {
  const Descriptor& folder;
  Identity identity;
};

// The tidied folder stands for the record's folder of its identity; every other is found again by its path, and must
// be that folder still, not a link nor another folder put in its place.
Opened OpenFolders(const Contents& contents, const Tidied* tidied, Folders& folders) {
  for (const auto& [path, expected] : contents.folders) {
    if (tidied && expected == tidied->identity) {
      folders.emplace_back(fcntl(tidied->folder.Number(), F_DUPFD_CLOEXEC, 0));
      continue;
    }
    auto opened = OpenFolder(path, O_NOFOLLOW);
    if (!opened) return opened.Failure().code == ENOENT ? Opened::Missing : Opened::Refused;
    if (IdentityOf(opened->Number()) != expected) return Opened::Refused;
    folders.push_back(opened.Take());
  }
  return Opened::All;
}

// Holds its lock only if the file is still named so: another tidier may have finished and removed it meanwhile.
Descriptor LockIfStillNamed(int folder, const std::string& name) {
  Descriptor opened(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!opened || flock(opened.Number(), LOCK_EX | LOCK_NB) != 0) return Descriptor();
  if (IdentityOf(opened.Number()) != IdentityOf(folder, name)) return Descriptor();
  return opened;
}

QByteArray ReadAll(const Descriptor& file) {
  QByteArray bytes;
  char buffer[4096];
  while (const ssize_t got = TEMP_FAILURE_RETRY(read(file.Number(), buffer, sizeof buffer))) {
    if (got < 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

void TidyRecord(int records, const std::string& name, const Tidied* tidied,
                const std::function<bool(const QByteArray&)>& stands) {
  const Descriptor record = LockIfStillNamed(records, name);
  if (!record) return;
  std::optional<Contents> contents = Reader(ReadAll(record)).Take();
  if (!contents)
    return Warn("The record of changes " + QString::fromStdString(name) + " is unreadable, and left alone");
  // Cut short before it named a folder, so before any file was made.
  if (contents->folders.empty()) {
    unlinkat(records, name.c_str(), 0);
    return;
  }
  if (tidied && std::ranges::none_of(contents->folders,
                                     [&](const auto& folder) { return folder.identity == tidied->identity; })) {
    return;
  }
  Folders folders;
  const Opened opened = OpenFolders(*contents, tidied, folders);
  // A folder that is away now is tidied when it is listed again.
  if (opened == Opened::Missing) return;
  if (opened == Opened::Refused) {
    return Warn("The record of changes " + QString::fromStdString(name) +
                " names a folder that is no longer the same, and is left alone");
  }
  if (!contents->done && contents->mark) {
    if (!stands) return;
    contents->done = stands(*contents->mark);
  }
  const Settling settling(*contents, folders);
  Result<void> settled = contents->done ? settling.Finish() : settling.Undo();
  if (settled && !contents->done) settled = settling.RemoveHidden();
  WarnOnFailure(settled);
  if (settled) unlinkat(records, name.c_str(), 0);
}

// Made with its first lines, so that a record never stands empty while its process lives.
Result<Descriptor> CreateRecord(const Path& file, QByteArrayView lines) {
  const auto fill = [&](const Descriptor& record) -> Result<void> {
    if (flock(record.Number(), LOCK_EX) != 0) return PathError(file);
    const ssize_t written = TEMP_FAILURE_RETRY(write(record.Number(), lines.data(), lines.size()));
    if (written != lines.size()) return Error::FromCode(PathText(file), written < 0 ? errno : ENOSPC);
    return {};
  };
  Descriptor record(open(file.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (record) {
    TRY(fill(record));
    const std::string self = "/proc/self/fd/" + std::to_string(record.Number());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) != 0) return PathError(file);
    return record;
  }
  // Filled under a name that no tidier reads, so that none finds it empty.
  const Path filling = file.native() + ".new";
  record = TRY(CreateLockedFile(filling, 0600));
  Result<void> filled = fill(record);
  if (filled && rename(filling.c_str(), file.c_str()) != 0) filled = PathError(file);
  if (!filled) {
    unlink(filling.c_str());
    return filled.Failure();
  }
  return record;
}

QByteArray FolderLine(const FileChanges::Folder& folder) {
  return "folder " + Encoded(folder.path.native()) + ' ' + Words(folder.identity) + '\n';
}

}  // namespace

Result<Path> RecordFolder() {
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  const Path base = state.startsWith('/') ? PathFromText(state) : PathFromText(QDir::homePath()) / ".local/state";
  const Path folder = base / "daverize" / "changes";
  TRY(MakeFolder(folder.parent_path(), 0700));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return PathError(folder);
  // Nobody else may reach the records, nor put another folder in their place, which the folder above would allow.
  struct stat status, above;
  if (lstat(folder.c_str(), &status) != 0) return PathError(folder);
  if (lstat(folder.parent_path().c_str(), &above) != 0) return PathError(folder.parent_path());
  if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 077) != 0 ||
      !S_ISDIR(above.st_mode) || above.st_uid != geteuid() || (above.st_mode & 022) != 0) {
    return Error{"The folder " + PathText(folder) +
                     " is not a folder that only you can reach, so the suite keeps no record of changes in it",
                 EACCES};
  }
  return folder;
}

Result<FileChanges> FileChanges::Begin(const Path& folder) {
  const Path records = TRY(RecordFolder());
  Descriptor opened = TRY(OpenFolder(folder));
  const auto identity = IdentityOf(opened.Number());
  if (!identity) return PathError(folder);
  const Folder first{PathOfOpened(opened, folder), *identity};
  std::string id = std::to_string(QRandomGenerator::system()->generate64());
  Descriptor record = TRY(CreateRecord(records / id, FolderLine(first)));
  FileChanges changes(folder, records / id, std::move(record));
  changes.id_ = std::move(id);
  changes.contents_.folders.push_back(first);
  changes.folders_.push_back(std::move(opened));
  return changes;
}

FileChanges::FileChanges(Path folder, Path record_file, Descriptor record)
    : folder_(std::move(folder)), record_file_(std::move(record_file)), record_(std::move(record)) {}

FileChanges::~FileChanges() {
  if (record_) WarnOnFailure(TakeBack());
}

Result<void> FileChanges::Write(const QByteArray& line) {
  if (broken_) return *broken_;
  const ssize_t written = TEMP_FAILURE_RETRY(write(record_.Number(), line.data(), line.size()));
  if (written == line.size()) return {};
  broken_ = Error::FromCode("The record of changes in " + PathText(folder_), written < 0 ? errno : ENOSPC);
  return *broken_;
}

// A folder is written down before the first step in it.
Result<FileChanges::Place> FileChanges::PlaceOf(const Path& file) {
  std::string name = file.filename().native();
  if (!IsPlainName(name)) return Error::FromCode(PathText(file), EINVAL);
  Descriptor opened = TRY(OpenFolder(file.parent_path()));
  const auto identity = IdentityOf(opened.Number());
  if (!identity) return PathError(file);
  const auto known = std::ranges::find(contents_.folders, *identity, &Folder::identity);
  if (known != contents_.folders.end()) return Place{int(known - contents_.folders.begin()), std::move(name)};
  const Folder folder{PathOfOpened(opened, file.parent_path()), *identity};
  TRY(Write(FolderLine(folder)));
  contents_.folders.push_back(folder);
  folders_.push_back(std::move(opened));
  return Place{int(contents_.folders.size()) - 1, std::move(name)};
}

// In the caller's own spelling where it can be.
Path FileChanges::PathOf(const Place& place) const {
  return (place.folder == 0 ? folder_ : contents_.folders[place.folder].path) / place.name;
}

Result<void> FileChanges::Record(Step step) {
  TRY(Write(Line(step)));
  contents_.steps.push_back(std::move(step));
  return {};
}

Result<Path> FileChanges::NameHidden(const std::string& name) {
  const Place place{0, name};
  TRY(Write("name " + Words(place) + '\n'));
  contents_.names.push_back(place);
  return PathOf(place);
}

Result<Path> FileChanges::HiddenName() {
  return NameHidden(kHiddenPrefix + id_ + '-' + std::to_string(++hidden_count_));
}

Result<void> FileChanges::Move(const Path& from, const Path& to) {
  if (struct stat status; lstat(to.c_str(), &status) == 0) return Error::FromCode(PathText(to), EEXIST);
  const Place a = TRY(PlaceOf(from));
  const Place b = TRY(PlaceOf(to));
  const auto what = IdentityOf(folders_[a.folder].Number(), a.name);
  if (!what) return PathError(from);
  TRY(Record({Kind::Move, a, b, *what}));
  return RenameWithoutReplacing(from, to);
}

Result<Path> FileChanges::SetAside(const Path& file) {
  Path hidden = TRY(HiddenName());
  if (const auto moved = Move(file, hidden); !moved) return Error::FromCode(PathText(file), moved.Failure().code);
  return hidden;
}

Result<Path> FileChanges::CopyIn(const Path& source) {
  Path copy = TRY(HiddenName());
  std::error_code error;
  if (!std::filesystem::copy_file(source, copy, error)) {
    return Error::FromCode("Copying " + PathText(source), error.value());
  }
  // A file from a read-only disc must not stay read-only here.
  std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
  SyncToDisk(copy);
  return copy;
}

Result<void> FileChanges::Replace(const Path& file, const Path& replacement) {
  if (!FileExists(file)) return Move(replacement, file);
  const Place target = TRY(PlaceOf(file));
  const Place incoming = TRY(PlaceOf(replacement));
  const auto old = IdentityOf(folders_[target.folder].Number(), target.name);
  const auto what = IdentityOf(folders_[incoming.folder].Number(), incoming.name);
  if (!old || !what) return PathError(file);
  // The old content stays under a second name, a link where the file system has them and else a copy.
  const Path kept = TRY(HiddenName());
  const Place keeping = TRY(PlaceOf(kept));
  if (link(file.c_str(), kept.c_str()) == 0) {
    TRY(Record({Kind::Keep, target, keeping, *old}));
  } else {
    const Path copy = TRY(CopyIn(file));
    const auto copied = IdentityOf(folders_[0].Number(), copy.filename().native());
    if (!copied) return PathError(file);
    TRY(Record({Kind::Keep, target, keeping, *copied}));
    if (rename(copy.c_str(), kept.c_str()) != 0) return PathError(file);
  }
  TRY(Record({Kind::Replace, incoming, target, *what}));
  if (rename(replacement.c_str(), file.c_str()) != 0) return PathError(file);
  return {};
}

Result<void> FileChanges::RemoveWhenDone(const Path& file) {
  const Place place = TRY(PlaceOf(file));
  const auto what = IdentityOf(folders_[place.folder].Number(), place.name);
  if (!what) return PathError(file);
  return Record({Kind::Drop, place, {}, *what});
}

Result<void> FileChanges::Mark(QByteArrayView text) {
  TRY(Write("mark " + text.toByteArray().toPercentEncoding() + '\n'));
  contents_.mark = text.toByteArray();
  return {};
}

Result<void> FileChanges::Commit() {
  TRY(Write(QByteArray(kDone) + '\n'));
  // From here on the changes stand; what is left to do is tidying, which the next TidyFolder can do as well.
  fdatasync(record_.Number());
  const Result<void> finished = Settling(contents_, folders_).Finish();
  WarnOnFailure(finished);
  if (finished) Forget();
  record_ = Descriptor();
  for (const Descriptor& folder : folders_) fsync(folder.Number());
  return {};
}

Result<void> FileChanges::Settle(const Result<void>& steps) {
  if (steps) return Commit();
  if (const Result<void> back = TakeBack(); !back) {
    return Error{steps.Failure().message + "\n\nPutting the files back failed too: " + back.Failure().message,
                 steps.Failure().code};
  }
  return steps;
}

Result<void> FileChanges::TakeBack() {
  if (!record_) return {};
  const Settling settling(contents_, folders_);
  Result<void> undone = settling.Undo();
  if (undone) undone = settling.RemoveHidden();
  // A record that could not be settled stays for the next TidyFolder.
  if (undone) Forget();
  record_ = Descriptor();
  return undone;
}

void FileChanges::Forget() {
  unlink(record_file_.c_str());
  record_ = Descriptor();
}

bool IsLeftBySave(const std::string& name) {
  return name.starts_with(".changes-") || name.starts_with(kHiddenPrefix) || name.starts_with(".saving-");
}

namespace {

void TidyRecords(const Tidied* tidied, const std::function<bool(const QByteArray&)>& stands) {
  const auto records = RecordFolder();
  if (!records) return WarnOnFailure(records.Failure());
  auto opened = OpenFolder(*records, O_NOFOLLOW);
  if (!opened) return WarnOnFailure(opened.Failure());
  std::vector<std::string> names;
  {
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(dup(opened->Number())), closedir);
    if (!stream) return;
    while (const dirent* entry = readdir(stream.get())) {
      const std::string_view name = entry->d_name;
      if (!name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) {
        names.emplace_back(name);
      }
    }
  }
  for (const std::string& name : names) TidyRecord(opened->Number(), name, tidied, stands);
}

}  // namespace

void TidyFolder(const Path& folder, const std::function<bool(const QByteArray&)>& stands) {
  const auto opened = OpenFolder(folder);
  if (!opened) return;
  const auto identity = IdentityOf(opened->Number());
  if (!identity) return;
  const Tidied tidied{*opened, *identity};
  TidyRecords(&tidied, stands);
}

void TidyEverywhere() { TidyRecords(nullptr, {}); }

}  // namespace platform
