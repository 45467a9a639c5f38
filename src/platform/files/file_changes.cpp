#include "platform/files/file_changes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <climits>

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

std::int64_t Nanoseconds(const statx_timestamp& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

std::optional<Identity> StatusAt(int folder, const char* name, int flags) {
  struct statx status;
  if (statx(folder, name, flags | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  Identity identity{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino};
  if (status.stx_mask & STATX_BTIME) identity.born = Nanoseconds(status.stx_btime);
  if (!S_ISDIR(status.stx_mode)) {
    identity.modified = Nanoseconds(status.stx_mtime);
    identity.size = static_cast<std::int64_t>(status.stx_size);
  }
  return identity;
}

// What a step writes down of a file or folder.
std::optional<Identity> IdentityOf(int folder, const std::string& name) { return StatusAt(folder, name.c_str(), 0); }

// A folder of a record, or the record itself, by device and inode.
Identity Node(const Identity& identity) { return {identity.device, identity.inode}; }
std::optional<Identity> NodeOf(int descriptor) {
  const auto identity = StatusAt(descriptor, "", AT_EMPTY_PATH);
  return identity ? std::optional(Node(*identity)) : std::nullopt;
}
std::optional<Identity> NodeOf(int folder, const std::string& name) {
  const auto identity = IdentityOf(folder, name);
  return identity ? std::optional(Node(*identity)) : std::nullopt;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

QByteArray Encoded(const std::string& text) { return QByteArray::fromStdString(text).toPercentEncoding("/"); }

QByteArray Number(auto value) { return QByteArray::number(static_cast<qulonglong>(value)); }

QByteArray Words(const Place& place) { return Number(place.folder) + ' ' + Encoded(place.name); }

QByteArray Words(const Identity& identity) { return Number(identity.device) + ' ' + Number(identity.inode); }

QByteArray FileWords(const Identity& identity) {
  return Words(identity) + ' ' + QByteArray::number(qint64(identity.born)) + ' ' +
         QByteArray::number(qint64(identity.modified)) + ' ' + QByteArray::number(qint64(identity.size));
}

QByteArray Line(const Step& step) {
  QByteArray line = std::ranges::find(kWords, step.kind, &std::pair<Kind, const char*>::first)->second;
  line += ' ' + Words(step.a);
  if (step.kind != Kind::Drop) line += ' ' + Words(step.b);
  return line + ' ' + FileWords(step.what) + '\n';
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
      const qsizetype places = kind == Kind::Drop ? 3 : 5;
      if (word != name || (words.size() != places + 2 && words.size() != places + 5)) continue;
      Step step{kind};
      auto a = PlaceWords();
      auto b = kind == Kind::Drop ? std::optional<Place>(Place()) : PlaceWords();
      auto what = IdentityWords();
      if (what && words.size() == places + 2) what->known = false;
      if (what && words.size() == places + 5 && !FileFacts(*what)) return false;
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
  std::optional<qlonglong> SignedWord() {
    bool ok = false;
    const qlonglong value = words_[at_++].toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
  }
  bool FileFacts(Identity& identity) {
    const auto born = SignedWord();
    const auto modified = SignedWord();
    const auto size = SignedWord();
    if (!born || !modified || !size) return false;
    identity.born = *born;
    identity.modified = *modified;
    identity.size = *size;
    return true;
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

QByteArray ReadAll(const Descriptor& file) {
  QByteArray bytes;
  char buffer[4096];
  while (const ssize_t got = TEMP_FAILURE_RETRY(pread(file.Number(), buffer, sizeof buffer, bytes.size()))) {
    if (got < 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

// What the changes do, through the folders that the record names, so that no name can lead out of them. A folder that
// has gone with a hidden folder of the suite's, or is lost (an empty descriptor), went with all that it held; what a
// lost folder's files left under hidden names in another folder comes to sight there when the changes are taken back.
class Settling {
 public:
  Settling(const Contents& contents, const Folders& folders, std::vector<int> lost = {})
      : contents_(contents), folders_(folders), lost_(std::move(lost)) {}

  // Every step is taken back that was taken. The first failure is given, and names the file that holds the data.
  Result<void> Undo() const {
    Result<void> undone;
    // The names that took a replacement: only there is the old content put back.
    std::vector<Place> replaced;
    for (auto step = contents_.steps.rbegin(); step != contents_.steps.rend(); ++step) {
      const auto& [kind, a, b, what] = *step;
      if (kind == Kind::Drop) continue;
      if ((kind == Kind::Keep || kind == Kind::Move) && IsLost(a) && Present(b)) {
        if (const Result<void> kept = BringToSight(a, b, what); !kept && undone) undone = kept;
        continue;
      }
      // A replacement is not moved back to its hidden name: the kept old file takes the name from it in one rename, so
      // that no kill leaves the name empty while the record can no longer tell that the replacement was put in. An
      // empty name counts as replaced, as an earlier version's taking back left it when killed between its renames, and
      // so does one whose replacement came from a folder that is gone.
      if (kind == Kind::Replace) {
        if (Present(b) && (!Present(a) || IdentityAt(a) != what || !Exists(b))) replaced.push_back(b);
        continue;
      }
      if (!Present(a) || !Present(b)) continue;
      // A step whose file is not where it went was never taken, or another file came meanwhile.
      const auto now = IdentityAt(b);
      if (!now) continue;
      if (*now != what) {
        if (!what.known) Leave(b);
        continue;
      }
      if (kind == Kind::Keep) {
        if (std::ranges::find(replaced, a) == replaced.end()) continue;
        if (const Result<void> kept = Restore(a, b, what); !kept && undone) undone = kept;
        continue;
      }
      // A move is written down only while its target is free, so where both names are taken another came meanwhile.
      if (kind == Kind::Move && Exists(a)) {
        if (undone)
          undone = Error{PathText(PathOf(a)) + " is taken again. Its data is kept in " + PathText(PathOf(b)), EEXIST};
        continue;
      }
      if (PutBack(a, b)) continue;
      const Error failure = PathError(PathOf(a));
      if (undone) undone = Error{failure.message + ". Its data is kept in " + PathText(PathOf(b)), failure.code};
    }
    return undone;
  }

  Result<void> Finish() const {
    for (const Step& step : contents_.steps) {
      if (step.kind != Kind::Drop || !Present(step.a)) continue;
      const auto now = IdentityAt(step.a);
      if (!now) continue;
      if (*now != step.what) {
        Leave(step.a);
        continue;
      }
      if (unlinkat(Folder(step.a), step.a.name.c_str(), 0) != 0 && errno != ENOENT) return PathError(PathOf(step.a));
    }
    return RemoveHidden();
  }

  // Only a name that the record gave out, and only while it holds what the record's steps put there.
  Result<void> RemoveHidden() const {
    Result<void> removed;
    for (const Place& place : contents_.names) {
      if (!Present(place)) continue;
      const auto now = IdentityAt(place);
      if (!now) continue;
      if (const auto known = Expected(place); known && *known != *now && !IsSecondName(place, *now)) {
        Leave(place);
        continue;
      }
      if (Result<void> one = RemoveTree(Folder(place), place.name); !one) removed = one;
    }
    return removed;
  }

  // The files that were not the ones that the steps wrote down, and so were left as they are.
  const std::vector<Path>& Left() const { return left_; }
  // What the user is to know: where the content from before the changes is, where a newer file took its name.
  const QStringList& Notes() const { return notes_; }

 private:
  // The old content goes back only while its name is free or holds what the changes put there. Where the user has put
  // a newer file there meanwhile, that stays, and the old content comes to sight beside it.
  Result<void> Restore(const Place& to, const Place& kept, const Identity& old) const {
    const auto now = IdentityAt(to);
    if (now == old) return {};
    if (!now) return PutBack(to, kept) ? Result<void>() : Kept(kept, PathError(PathOf(to)));
    if (PutThere(to, *now)) {
      if (renameat(Folder(kept), kept.name.c_str(), Folder(to), to.name.c_str()) == 0) return {};
      return Kept(kept, PathError(PathOf(to)));
    }
    if (SameContent(to, kept)) return {};
    return ToSight(kept, to, false, to,
                   PathText(PathOf(to)) + " is newer than the change that was taken back, and stays.");
  }
  // The file that a step moved out of a folder that is lost since, or the old content of a file replaced there, has
  // no place to go back to: it comes to sight under that file's name in the folder where it waits, written in place
  // since or not, for it is the only copy of what the lost file held.
  Result<void> BringToSight(const Place& lost, const Place& kept, const Identity& what) const {
    const auto now = IdentityAt(kept);
    if (!now || Node(*now) != Node(what) || IsLeftBySave(lost.name) ||
        std::ranges::find(contents_.names, kept) == contents_.names.end())
      return {};
    return ToSight(kept, {kept.folder, lost.name}, true, lost,
                   PathText(PathOf(lost)) + " was in a folder that is gone since a change to it was cut short.");
  }
  // Under the name itself where that is free and asked for, or else NAME.old, NAME.old-2, ...; the user is told why,
  // and where the content of `file` from before the change is.
  Result<void> ToSight(const Place& kept, const Place& name, bool as_is, const Place& file, const QString& why) const {
    for (int number = as_is ? 0 : 1; number < 100; ++number) {
      const Place beside{name.folder, number == 0   ? name.name
                                      : number == 1 ? name.name + ".old"
                                                    : name.name + ".old-" + std::to_string(number)};
      if (!IsPlainName(beside.name)) break;
      if (PutBack(beside, kept)) {
        notes_ << why + " What it held before the change is in " + PathText(PathOf(beside));
        return {};
      }
      if (errno != EEXIST) break;
    }
    return Kept(kept, Error::FromCode(PathText(PathOf(file)), EEXIST));
  }
  Result<void> Kept(const Place& kept, const Error& failure) const {
    return Error{failure.message + ". What it held before the change is kept in " + PathText(PathOf(kept)),
                 failure.code};
  }
  // Never over another file, also should one take the name meanwhile.
  bool PutBack(const Place& to, const Place& from) const {
    if (renameat2(Folder(from), from.name.c_str(), Folder(to), to.name.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Some network and user-space file systems do not know the flag.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (Exists(to)) {
      errno = EEXIST;
      return false;
    }
    return renameat(Folder(from), from.name.c_str(), Folder(to), to.name.c_str()) == 0;
  }
  // Whether the file at the name is the one that a step of the changes put there, untouched since.
  bool PutThere(const Place& place, const Identity& now) const {
    return std::ranges::any_of(contents_.steps, [&](const Step& step) {
      return (step.kind == Kind::Move || step.kind == Kind::Replace) && step.b == place && step.what == now;
    });
  }
  bool SameContent(const Place& one, const Place& other) const {
    const auto open = [this](const Place& place) -> std::optional<std::pair<Descriptor, off_t>> {
      Descriptor file(openat(Folder(place), place.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat status;
      if (!file || fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
      return std::pair(std::move(file), status.st_size);
    };
    auto first = open(one);
    auto second = open(other);
    // Files of other sizes are not read, and others a piece at a time: they may be films of a gigabyte.
    if (!first || !second || first->second != second->second) return false;
    std::vector<char> one_piece(1 << 16);
    std::vector<char> other_piece(one_piece.size());
    for (off_t at = 0; at < first->second;) {
      const ssize_t got = pread(first->first.Number(), one_piece.data(), one_piece.size(), at);
      if (got <= 0 || pread(second->first.Number(), other_piece.data(), got, at) != got ||
          !std::equal(one_piece.begin(), one_piece.begin() + got, other_piece.begin()))
        return false;
      at += got;
    }
    return true;
  }
  // A link that keeps the old content is a second name of the file that the user has changed in place since: the file
  // stays under its own name.
  bool IsSecondName(const Place& kept, const Identity& now) const {
    return std::ranges::any_of(contents_.steps, [&](const Step& step) {
      const auto at = step.kind == Kind::Keep && step.b == kept ? IdentityAt(step.a) : std::nullopt;
      return at && Node(*at) == Node(now);
    });
  }
  void Leave(const Place& place) const { left_.push_back(PathOf(place)); }
  bool Present(const Place& place) const { return bool(folders_[place.folder]); }
  bool IsLost(const Place& place) const { return std::ranges::find(lost_, place.folder) != lost_.end(); }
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
  std::vector<int> lost_;  // by number
  mutable std::vector<Path> left_;
  mutable QStringList notes_;
};

void WarnOfLeft(const Settling& settling) {
  for (const Path& file : settling.Left()) {
    Warn(PathText(file) + " is left as it is, for it may not be the file that the change wrote down");
  }
}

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

// Missing: a folder of the record is on a volume that is away now. Gone: no folder of the record is left, for each lay
// in a hidden folder of the suite's that is no more, or is lost.
enum class Opened { All, Missing, Gone };

// A folder inside a hidden folder that changes gave out goes with it, when those changes are taken back or finished.
bool IsInHiddenFolder(const Path& folder) {
  return std::ranges::any_of(folder, [](const Path& name) { return IsLeftBySave(name.native()); });
}

// The folder being tidied, which may have been renamed since its record was written.
struct Tidied {
  const Descriptor& folder;
  Identity identity;
};

// A folder that is no longer at its path, where the user has renamed it within the folder that holds it: that folder is
// one of the record's, found already, or else is opened by its path. Only a folder of the very device and inode is
// taken, and never through a link.
Descriptor FindBeside(const Path& path, const Identity& expected, const Contents& contents, const Folders& found) {
  Descriptor parent;
  for (std::size_t number = 0; number < found.size(); ++number) {
    if (found[number] && contents.folders[number].path == path.parent_path()) {
      parent = Descriptor(fcntl(found[number].Number(), F_DUPFD_CLOEXEC, 0));
    }
  }
  if (!parent) {
    auto opened = OpenFolder(path.parent_path());
    if (opened) parent = opened.Take();
  }
  if (!parent) return Descriptor();
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(dup(parent.Number())), closedir);
  if (!stream) return Descriptor();
  rewinddir(stream.get());
  while (const dirent* entry = readdir(stream.get())) {
    if (entry->d_ino != expected.inode || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    Descriptor opened(openat(parent.Number(), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (opened && NodeOf(opened.Number()) == expected) return opened;
  }
  return Descriptor();
}

// Whether a folder that is found nowhere was removed, or lies on a volume that is away: what stands at its path now, or
// else the nearest folder on its way, is on the device that the folder was on.
bool IsLost(const Path& path, dev_t device) {
  for (Path at = path;; at = at.parent_path()) {
    struct stat status;
    if (lstat(at.c_str(), &status) == 0) return status.st_dev == device;
    if ((errno != ENOENT && errno != ENOTDIR) || at == at.parent_path()) return false;
  }
}

// The tidied folder stands for the record's folder of its identity; every other is found again by its path, and must
// be that folder still, not a link nor another folder put in its place, or else beside it under another name. One that
// is gone with a hidden folder, or lost, stands empty: what the record did in it went with it. `lost` gets the numbers
// of the lost ones.
Opened OpenFolders(const Contents& contents, const Tidied* tidied, Folders& folders, std::vector<int>& lost) {
  bool any = false;
  for (const auto& [path, expected] : contents.folders) {
    if (tidied && expected == tidied->identity) {
      folders.emplace_back(fcntl(tidied->folder.Number(), F_DUPFD_CLOEXEC, 0));
      any = true;
      continue;
    }
    auto opened = OpenFolder(path, O_NOFOLLOW);
    if (opened && NodeOf(opened->Number()) == expected) {
      folders.push_back(opened.Take());
      any = true;
      continue;
    }
    // A link in its place, as a user leaves who moves a folder to another disk, is that folder only where it leads to
    // the very folder; it is held open, so that what the changes do goes there and nowhere else.
    if (!opened && (opened.Failure().code == ELOOP || opened.Failure().code == ENOTDIR)) {
      auto through = OpenFolder(path);
      if (through && NodeOf(through->Number()) == expected) {
        folders.push_back(through.Take());
        any = true;
        continue;
      }
    }
    if (Descriptor beside = FindBeside(path, expected, contents, folders)) {
      folders.push_back(std::move(beside));
      any = true;
      continue;
    }
    if (!opened && opened.Failure().code == ENOENT && IsInHiddenFolder(path)) {
      folders.emplace_back();
      continue;
    }
    if (!IsLost(path, expected.device)) return Opened::Missing;
    lost.push_back(int(folders.size()));
    folders.emplace_back();
  }
  return any ? Opened::All : Opened::Gone;
}

// Holds its lock only if the file is still named so: another tidier may have finished and removed it meanwhile.
Descriptor LockIfStillNamed(int folder, const std::string& name) {
  Descriptor opened(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!opened || flock(opened.Number(), LOCK_EX | LOCK_NB) != 0) return Descriptor();
  if (NodeOf(opened.Number()) != NodeOf(folder, name)) return Descriptor();
  return opened;
}

// What a start does with a change that waits for one of its folders.
enum class Waits { Leave, Collect, LetGo };

// A folder that is found nowhere holds what the change set aside there, which only that folder can give back.
std::optional<int> AwaitedFolder(const Contents& contents, const std::vector<int>& lost) {
  for (const int folder : lost) {
    if (std::ranges::any_of(contents.names, [&](const Place& place) { return place.folder == folder; })) return folder;
  }
  return std::nullopt;
}

QString LeftInLostFolder(const Path& folder, const std::string& id) {
  return "The change to the files in " + PathText(folder) +
         " is let go. What it set aside there stays in that folder, " +
         "wherever it is now, under hidden names that begin with \".moving-" + QString::fromStdString(id) +
         "\" or \".saving-" + QString::fromStdString(id) + "\".";
}

// Settles a record that the caller has locked. Gives what the user is to be told.
QStringList TidyRecord(int records, const std::string& name, const Descriptor& record, const Tidied* tidied,
                       const std::function<bool(const QByteArray&)>& stands, Waits waits,
                       std::vector<WaitingChange>* waiting) {
  std::optional<Contents> contents = Reader(ReadAll(record)).Take();
  if (!contents) {
    Warn("The record of changes " + QString::fromStdString(name) + " is unreadable, and left alone");
    return {};
  }
  // Cut short before it named a folder, so before any file was made.
  if (contents->folders.empty()) {
    unlinkat(records, name.c_str(), 0);
    return {};
  }
  if (tidied && std::ranges::none_of(contents->folders,
                                     [&](const auto& folder) { return folder.identity == tidied->identity; })) {
    return {};
  }
  Folders folders;
  std::vector<int> lost;
  const Opened opened = OpenFolders(*contents, tidied, folders, lost);
  // A folder that is away now is tidied when it is listed again.
  if (opened == Opened::Missing) return {};
  QStringList notes;
  if (const auto awaited = AwaitedFolder(*contents, lost)) {
    const Path& folder = contents->folders[*awaited].path;
    // Changes that stand or fall with another store's commit are that store's to settle, which a user cannot decide.
    if (waits == Waits::Collect && waiting && (contents->done || !contents->mark)) {
      Descriptor held(fcntl(record.Number(), F_DUPFD_CLOEXEC, 0));
      Descriptor folder_of_records(fcntl(records, F_DUPFD_CLOEXEC, 0));
      if (held && folder_of_records) waiting->emplace_back(folder, std::move(folder_of_records), name, std::move(held));
    }
    if (waits != Waits::LetGo) return {};
    for (const int number : lost) {
      if (AwaitedFolder(*contents, {number})) notes << LeftInLostFolder(contents->folders[number].path, name);
    }
  }
  if (opened == Opened::Gone) {
    unlinkat(records, name.c_str(), 0);
    return notes;
  }
  if (!contents->done && contents->mark) {
    if (!stands) return {};
    contents->done = stands(*contents->mark);
  }
  const Settling settling(*contents, folders, std::move(lost));
  Result<void> settled = contents->done ? settling.Finish() : settling.Undo();
  if (settled && !contents->done) settled = settling.RemoveHidden();
  WarnOnFailure(settled);
  WarnOfLeft(settling);
  for (const QString& note : settling.Notes()) Warn(note);
  if (!settled) return settling.Notes();
  unlinkat(records, name.c_str(), 0);
  return settling.Notes() + notes;
}

// Made with its first lines, so that a record never stands empty while its process lives.
Result<Descriptor> CreateRecord(int records, const std::string& name, const Path& folder, QByteArrayView lines) {
  const auto failure = [&](int code) { return Error::FromCode("The record of changes in " + PathText(folder), code); };
  const auto fill = [&](const Descriptor& record) -> Result<void> {
    if (flock(record.Number(), LOCK_EX) != 0) return failure(errno);
    const ssize_t written = TEMP_FAILURE_RETRY(write(record.Number(), lines.data(), lines.size()));
    if (written != lines.size()) return failure(written < 0 ? errno : ENOSPC);
    return {};
  };
  Descriptor record(openat(records, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (record) {
    TRY(fill(record));
    const std::string self = "/proc/self/fd/" + std::to_string(record.Number());
    if (linkat(AT_FDCWD, self.c_str(), records, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return failure(errno);
    return record;
  }
  // Filled under a name that no tidier reads, so that none finds it empty.
  const std::string filling = name + ".new";
  record = Descriptor(openat(records, filling.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!record) return failure(errno);
  Result<void> filled = fill(record);
  if (filled && renameat(records, filling.c_str(), records, name.c_str()) != 0) filled = failure(errno);
  if (!filled) {
    unlinkat(records, filling.c_str(), 0);
    return filled.Failure();
  }
  return record;
}

QByteArray FolderLine(const FileChanges::Folder& folder) {
  return "folder " + Encoded(folder.path.native()) + ' ' + Words(folder.identity) + '\n';
}

// Others may make names in a folder on the way, as in /tmp, only where they cannot rename or remove ours.
bool IsSafeOnTheWay(const struct stat& status, bool last) {
  if (!S_ISDIR(status.st_mode)) return false;
  if (last) return status.st_uid == geteuid() && (status.st_mode & 077) == 0;
  if (status.st_uid != geteuid() && status.st_uid != 0) return false;
  return (status.st_mode & 022) == 0 || (status.st_mode & S_ISVTX) != 0;
}

}  // namespace

Result<Descriptor> OpenRecordFolder() {
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  const Path base = state.startsWith('/') ? PathFromText(state) : PathFromText(QDir::homePath()) / ".local/state";
  const Path folder = (base / "daverize" / "changes").lexically_normal();
  const Error refused{"The folder " + PathText(folder) +
                          " is not a folder that only you can reach, so the suite keeps no record of changes in it",
                      EACCES};
  const auto root = [] { return Descriptor(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); };
  Descriptor at = root();
  if (!at) return PathError("/");
  // The names still to walk. A link on the way, as a home folder that is a link to another disk, is followed where it
  // is the user's or the system's in a folder that only they can change, and the way it leads to is held to the same
  // rule.
  std::vector<std::string> names;
  for (const auto& name : folder.relative_path()) names.insert(names.begin(), name.native());
  const std::size_t own = 2;  // "daverize/changes", which the suite makes and never finds as links
  int links = 0;
  Path reached = "/";
  while (!names.empty()) {
    const std::string name = std::move(names.back());
    names.pop_back();
    if (name.empty() || name == ".") continue;
    struct stat status;
    if (fstat(at.Number(), &status) != 0) return PathError(reached);
    if (!IsSafeOnTheWay(status, false)) return refused;
    reached /= name;
    Descriptor next(openat(at.Number(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next && errno == ENOENT) {
      if (mkdirat(at.Number(), name.c_str(), 0700) != 0 && errno != EEXIST) return PathError(reached);
      next = Descriptor(openat(at.Number(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (!next && (errno == ELOOP || errno == ENOTDIR)) {
      // In a sticky folder such as /tmp another may own a link, and may put another in its place.
      struct stat link;
      if (fstatat(at.Number(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode) ||
          (link.st_uid != geteuid() && link.st_uid != 0))
        return refused;
      char target[PATH_MAX];
      const ssize_t length = readlinkat(at.Number(), name.c_str(), target, sizeof target);
      if (length <= 0 || length == sizeof target || names.size() < own || ++links > 40) return refused;
      const Path way(std::string(target, length));
      std::vector<std::string> parts;
      for (const auto& part : way.relative_path()) parts.push_back(part.native());
      names.insert(names.end(), parts.rbegin(), parts.rend());
      if (way.is_absolute()) {
        at = root();
        if (!at) return PathError("/");
        reached = "/";
      }
      continue;
    }
    if (!next) return PathError(reached);
    at = std::move(next);
  }
  struct stat status;
  if (fstat(at.Number(), &status) != 0) return PathError(folder);
  if (!IsSafeOnTheWay(status, true)) return refused;
  return at;
}

Result<FileChanges> FileChanges::Begin(const Path& folder) {
  Descriptor records = TRY(OpenRecordFolder());
  Descriptor opened = TRY(OpenFolder(folder));
  const auto identity = NodeOf(opened.Number());
  if (!identity) return PathError(folder);
  const Folder first{PathOfOpened(opened, folder), *identity};
  std::string id = std::to_string(QRandomGenerator::system()->generate64());
  Descriptor record = TRY(CreateRecord(records.Number(), id, folder, FolderLine(first)));
  FileChanges changes(folder, std::move(records), std::move(id), std::move(record));
  changes.contents_.folders.push_back(first);
  changes.folders_.push_back(std::move(opened));
  changes.spellings_.push_back(folder);
  return changes;
}

FileChanges::FileChanges(Path folder, Descriptor records, std::string id, Descriptor record)
    : folder_(std::move(folder)), records_(std::move(records)), id_(std::move(id)), record_(std::move(record)) {}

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
  // A folder of the changes by the caller's spelling, without opening it again for every file.
  const auto spelled = std::ranges::find(spellings_, file.parent_path());
  if (spelled != spellings_.end()) return Place{int(spelled - spellings_.begin()), std::move(name)};
  Descriptor opened = TRY(OpenFolder(file.parent_path()));
  const auto identity = NodeOf(opened.Number());
  if (!identity) return PathError(file);
  const auto known = std::ranges::find(contents_.folders, *identity, &Folder::identity);
  if (known != contents_.folders.end()) return Place{int(known - contents_.folders.begin()), std::move(name)};
  const Folder folder{PathOfOpened(opened, file.parent_path()), *identity};
  TRY(Write(FolderLine(folder)));
  contents_.folders.push_back(folder);
  folders_.push_back(std::move(opened));
  spellings_.push_back(file.parent_path());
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

Result<Path> FileChanges::NameHidden(const Place& place) {
  TRY(Write("name " + Words(place) + '\n'));
  contents_.names.push_back(place);
  return PathOf(place);
}

Result<Path> FileChanges::HiddenName() {
  return NameHidden({0, kHiddenPrefix + id_ + '-' + std::to_string(++hidden_count_)});
}

bool FileChanges::IsInOwnHiddenFolder(const Path& folder) const {
  const std::string own = kHiddenPrefix + id_ + '-';
  Path above;
  for (const Path& name : folder) {
    if (name.native().starts_with(own)) {
      const auto in = std::ranges::find(spellings_, above);
      const Place place{int(in - spellings_.begin()), name.native()};
      if (in != spellings_.end() && std::ranges::find(contents_.names, place) != contents_.names.end()) return true;
    }
    above /= name;
  }
  return false;
}

Result<Path> FileChanges::TemporaryFor(const Path& target) {
  std::string name = ".saving-" + id_ + '-' + std::to_string(++hidden_count_);
  const Path folder = target.parent_path();
  if (IsInOwnHiddenFolder(folder)) return folder / name;
  const Place place = TRY(PlaceOf(folder / name));
  return NameHidden(place);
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
  const Settling settling(contents_, folders_);
  const Result<void> finished = settling.Finish();
  WarnOnFailure(finished);
  WarnOfLeft(settling);
  if (finished) Forget();
  record_ = Descriptor();
  for (const Descriptor& folder : folders_) fsync(folder.Number());
  return {};
}

Result<void> FileChanges::Settle(const Result<void>& steps) {
  if (steps) return Commit();
  QStringList notes;
  if (const Result<void> back = TakeBack(notes); !back) {
    return Error{steps.Failure().message + "\n\nPutting the files back failed too: " + back.Failure().message,
                 steps.Failure().code};
  }
  if (!notes.isEmpty()) return Error{steps.Failure().message + "\n\n" + notes.join('\n'), steps.Failure().code};
  return steps;
}

Result<void> FileChanges::TakeBack() {
  QStringList notes;
  Result<void> undone = TakeBack(notes);
  if (undone && !notes.isEmpty()) return Error{notes.join('\n'), EEXIST};
  return undone;
}

Result<void> FileChanges::TakeBack(QStringList& notes) {
  if (!record_) return {};
  const Settling settling(contents_, folders_);
  Result<void> undone = settling.Undo();
  if (undone) undone = settling.RemoveHidden();
  WarnOfLeft(settling);
  notes = settling.Notes();
  // A record that could not be settled stays for the next TidyFolder.
  if (undone) Forget();
  record_ = Descriptor();
  return undone;
}

void FileChanges::Forget() {
  unlinkat(records_.Number(), id_.c_str(), 0);
  record_ = Descriptor();
}

bool IsLeftBySave(const std::string& name) {
  return name.starts_with(".changes-") || name.starts_with(kHiddenPrefix) || name.starts_with(".saving-");
}

bool HoldsNamesLeftBySave(const Path& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.c_str()), closedir);
  if (!stream) return false;
  while (const dirent* entry = readdir(stream.get())) {
    if (IsLeftBySave(entry->d_name)) return true;
  }
  return false;
}

namespace {

QStringList TidyRecords(const Tidied* tidied, const std::function<bool(const QByteArray&)>& stands,
                        std::vector<WaitingChange>* waiting = nullptr) {
  auto opened = OpenRecordFolder();
  if (!opened) {
    WarnOnFailure(opened.Failure());
    return {};
  }
  std::vector<std::string> names;
  {
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(dup(opened->Number())), closedir);
    if (!stream) return {};
    while (const dirent* entry = readdir(stream.get())) {
      const std::string_view name = entry->d_name;
      if (!name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) {
        names.emplace_back(name);
      }
    }
  }
  QStringList notes;
  for (const std::string& name : names) {
    if (const Descriptor record = LockIfStillNamed(opened->Number(), name)) {
      notes +=
          TidyRecord(opened->Number(), name, record, tidied, stands, waiting ? Waits::Collect : Waits::Leave, waiting);
    }
  }
  return notes;
}

}  // namespace

QStringList TidyFolder(const Path& folder, const std::function<bool(const QByteArray&)>& stands) {
  const auto opened = OpenFolder(folder);
  if (!opened) return {};
  const auto identity = NodeOf(opened->Number());
  if (!identity) return {};
  const Tidied tidied{*opened, *identity};
  return TidyRecords(&tidied, stands);
}

QStringList TidyEverywhere() { return TidyRecords(nullptr, {}); }

WaitingChange::WaitingChange(Path folder, Descriptor records, std::string name, Descriptor record)
    : folder_(std::move(folder)), records_(std::move(records)), name_(std::move(name)), record_(std::move(record)) {}

QStringList WaitingChange::LetGo() {
  if (!record_) return {};
  QStringList notes = TidyRecord(records_.Number(), name_, record_, nullptr, {}, Waits::LetGo, nullptr);
  record_ = Descriptor();
  return notes;
}

std::vector<WaitingChange> WaitingChanges() {
  std::vector<WaitingChange> waiting;
  for (const QString& note : TidyRecords(nullptr, {}, &waiting)) Warn(note);
  return waiting;
}

}  // namespace platform
