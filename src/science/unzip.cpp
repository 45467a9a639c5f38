#include "science/unzip.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QSet>
#include <climits>
#include <map>

#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "science/item_changes.h"

namespace science {
namespace {

using OpenMember = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

// The library takes a name with a control character for the old code page, though it is UTF-8 as it stands.
QStringList MemberNames(zip* archive) {
  QStringList names;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
    const QByteArrayView raw(zip_get_name(archive, index, ZIP_FL_ENC_RAW));
    names << QString::fromUtf8(raw.isValidUtf8() ? raw
                                                 : QByteArrayView(zip_get_name(archive, index, ZIP_FL_ENC_GUESS)));
  }
  return names;
}

bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

// The folders and the file that a member's name stands for, parted by either slash. Each is a plain name that the
// suite does not keep for its own files.
Result<QStringList> SafeSegments(QString name) {
  if (std::ranges::any_of(name, IsControl)) return Error{"a name with a control character"};
  name.replace('\\', '/');
  if (name.startsWith('/')) return Error{"an absolute name"};
  if (name.size() > 1 && name[0].isLetter() && name[1] == ':') return Error{"a name with a drive letter"};
  QStringList segments = name.split('/', Qt::SkipEmptyParts);
  if (segments.contains("..")) return Error{"a name with \"..\""};
  segments.removeAll(".");
  if (segments.isEmpty()) return Error{"no name"};
  for (const QString& segment : segments) {
    if (platform::IsLeftBySave(segment.toStdString()) || IsRecoveredName(segment))
      return Error{"a name that the suite keeps for its own files"};
  }
  return segments;
}

// A line of the report is one line, whatever the name holds.
QString Shown(QString name) {
  std::ranges::replace_if(name, IsControl, u'?');
  return name;
}

// Why a member is left out; nothing means that it was extracted.
using Refusal = std::optional<QString>;

// One run of UnzipArchive. A member that is refused is left out; a failure to write ends the run, and then no member
// is imported. A new folder is made under a hidden name with all that goes into it, so that it comes to sight whole
// or not at all, and an existing folder's new files wait under hidden names of their own.
class Extraction {
 public:
  Extraction(zip* archive, Path folder, const UnzipQuestions& ask, platform::FileChanges& changes)
      : archive_(archive), folder_(std::move(folder)), ask_(ask), changes_(changes) {}

  Result<Refusal> Extract(zip_uint64_t index, const QString& name) {
    const auto segments = SafeSegments(name);
    if (!segments) return segments.Failure().message;
    const auto too_long = [this](const QString& segment) { return segment.toUtf8().size() > longest_name_; };
    if (std::ranges::any_of(*segments, too_long)) return "a name too long for the disk";
    if (IsLink(index)) return "a symbolic link";
    const bool is_folder = name.endsWith('/') || name.endsWith('\\');
    Spot spot{.target = folder_, .now = folder_};
    for (qsizetype at = 0; at < segments->size() - (is_folder ? 0 : 1); ++at) {
      if (const Refusal refused = TRY(EnterFolder(spot, (*segments)[at]))) return refused;
    }
    if (is_folder) {
      if (spot.staged) spot.staged->wanted = true;
      return Refusal();
    }

    spot.target = Child(spot.target, segments->back());
    if (const auto planned = planned_.find(spot.target); planned != planned_.end()) {
      return planned->second.is_folder ? "a folder of that name is in the archive too" : "it is there twice";
    }
    struct stat status;
    const bool exists = !spot.staged && lstat(spot.target.c_str(), &status) == 0;
    if (exists && S_ISLNK(status.st_mode)) return "a symbolic link is in its place";
    if (exists && S_ISDIR(status.st_mode)) return "a folder of that name is there";
    if (exists && !MayReplace(name)) return "the existing file was kept";
    // Only a file that takes another's place is worth the wait for the disk.
    const Path written = spot.staged ? spot.now / platform::PathFromText(segments->back()) : TRY(changes_.HiddenName());
    auto file = TRY(platform::AtomicFile::Create(
        written, {.replace = false, .sync = exists, .within = &changes_, .shown_as = spot.target}));
    if (const Refusal refused = TRY(Copy(index, file))) return refused;
    TRY(file.Commit());
    planned_[spot.target] = {.is_folder = false, .now = written};
    if (spot.staged) {
      spot.staged->wanted = true;
    } else {
      placed_.push_back({written, spot.target, exists});
    }
    return Refusal();
  }

  // All at once, or none.
  Result<void> Place() {
    for (const auto& [hidden, target, exists] : placed_) {
      TRY(exists ? changes_.Replace(target, hidden) : changes_.Move(hidden, target));
    }
    for (const auto& [target, folder] : new_folders_) {
      if (folder->wanted) TRY(changes_.Move(folder->now, target));
    }
    return {};
  }

 private:
  // What a member's file or folder is to be, and where it is until it is placed.
  struct Planned {
    bool is_folder;
    Path now;
    bool wanted = false;  // for a new folder in an existing one: whether it holds anything, or was asked for
  };

  // A folder on a member's way: its name to be, its name now, and the new folder that it is in, if any.
  struct Spot {
    Path target;
    Path now;
    Planned* staged = nullptr;
  };

  Result<Refusal> EnterFolder(Spot& spot, const QString& segment) {
    spot.target = Child(spot.target, segment);
    if (const auto planned = planned_.find(spot.target); planned != planned_.end()) {
      if (!planned->second.is_folder) return Refusal("a file of the name " + segment + " is in the archive too");
      if (!spot.staged) spot.staged = &planned->second;
      spot.now = planned->second.now;
      return Refusal();
    }
    if (!spot.staged) {
      struct stat status;
      if (lstat(spot.target.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) return Refusal("a symbolic link is in its place");
        if (!S_ISDIR(status.st_mode)) return Refusal("a file of the name " + segment + " is there");
        spot.now = spot.target;
        return Refusal();
      }
    }
    const Path made = spot.staged ? spot.now / platform::PathFromText(segment) : TRY(changes_.HiddenName());
    if (const Result<void> made_folder = platform::MakeFolder(made); !made_folder)
      return Error::FromCode(platform::PathText(spot.target), made_folder.Failure().code);
    Planned& planned = planned_[spot.target] = {.is_folder = true, .now = made};
    if (!spot.staged) {
      new_folders_.emplace_back(spot.target, &planned);
      spot.staged = &planned;
    }
    spot.now = made;
    return Refusal();
  }

  bool IsLink(zip_uint64_t index) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive_, index, 0, &system, &attributes);
    return S_ISLNK(attributes >> 16);
  }

  // As everywhere in the suite folder, a name in another letter case is the same file. Each folder is listed once.
  Path Child(const Path& folder, const QString& name) {
    const auto [known, is_new] = children_.try_emplace(folder);
    QHash<QString, Path>& children = known->second;
    if (is_new) {
      for (const auto& entry : platform::ListFolder(folder).ValueOr({}))
        children[entry.name.toCaseFolded()] = entry.path;
    }
    Path& child = children[name.toCaseFolded()];
    if (Path exact = folder / platform::PathFromText(name); child.empty() || platform::FileExists(exact)) child = exact;
    return child;
  }

  bool MayReplace(const QString& name) {
    if (last_answer_ != Overwrite::NoneOfTheRest) last_answer_ = ask_.replace(name);
    return last_answer_ == Overwrite::Yes;
  }

  Result<OpenMember> Open(zip_uint64_t index) {
    while (true) {
      const char* password = password_.isEmpty() ? nullptr : password_.constData();
      OpenMember member(zip_fopen_index_encrypted(archive_, index, 0, password), zip_fclose);
      if (member) return member;
      const int code = zip_error_code_zip(zip_get_error(archive_));
      if (code != ZIP_ER_NOPASSWD && code != ZIP_ER_WRONGPASSWD) return Error{zip_strerror(archive_)};
      password_ = ask_.password(code == ZIP_ER_WRONGPASSWD || std::exchange(doubted_, false)).toUtf8();
      if (password_.isEmpty()) return Error{"no password was given"};
    }
  }

  Result<Refusal> Copy(zip_uint64_t index, platform::AtomicFile& file) {
    zip_stat_t facts;
    if (zip_stat_index(archive_, index, 0, &facts) != 0) return Refusal(zip_strerror(archive_));
    const auto member = Open(index);
    if (!member) return Refusal(member.Failure().message);
    char buffer[64 * 1024];
    // The last read checks the checksum.
    while (const zip_int64_t count = zip_fread(member->get(), buffer, sizeof buffer)) {
      if (count < 0) return Damage(facts, zip_file_strerror(member->get()));
      TRY(file.Write({buffer, count}));
    }
    const timespec times[] = {{.tv_nsec = UTIME_OMIT}, {.tv_sec = facts.mtime}};
    futimens(file.FileDescriptor(), times);
    return Refusal();
  }

  Refusal Damage(const zip_stat_t& facts, const QString& reason) {
    if (facts.encryption_method == ZIP_EM_NONE) return "damaged: " + reason;
    // Now and then a wrong password passes the check at the member's start.
    password_.clear();
    doubted_ = true;
    return "damaged, or the password is wrong";
  }

  struct Placing {
    Path hidden;
    Path target;
    bool exists;
  };

  zip* archive_;
  Path folder_;
  qsizetype longest_name_ = [this] {
    const long longest = pathconf(folder_.c_str(), _PC_NAME_MAX);
    return longest > 0 ? longest : NAME_MAX;
  }();
  const UnzipQuestions& ask_;
  platform::FileChanges& changes_;
  std::vector<Placing> placed_;
  // Keyed by the name to be; a map keeps its entries where they are.
  std::map<Path, Planned> planned_;
  std::vector<std::pair<Path, Planned*>> new_folders_;
  std::map<Path, QHash<QString, Path>> children_;
  Overwrite last_answer_ = Overwrite::No;
  QByteArray password_;
  // The password was taken back after a member that it did not read.
  bool doubted_ = false;
};

}  // namespace

Result<QStringList> ListMembers(const Path& archive_file) { return MemberNames(TRY(OpenArchive(archive_file)).get()); }

Result<void> UnzipArchive(const Path& archive_file, const QStringList& members, const Path& folder,
                          const UnzipQuestions& ask, const Report& report) {
  if (members.isEmpty()) return {};
  const Archive archive = TRY(OpenArchive(archive_file));
  const QStringList names = MemberNames(archive.get());
  const QSet<QString> chosen(members.begin(), members.end());
  const platform::HeldFolder held = TRY(HoldCategory(folder, platform::Missing::Made));
  platform::FileChanges changes = TRY(held.ShownAs(platform::FileChanges::Begin(held.Through())));
  Extraction extraction(archive.get(), held.Through(), ask, changes);
  int imported = 0;
  const auto extract = [&]() -> Result<void> {
    for (qsizetype index = 0; index < names.size(); ++index) {
      const QString& name = names[index];
      if (!chosen.contains(name)) continue;
      const Refusal refused = TRY(extraction.Extract(index, name));
      report(refused ? "skipped: " + Shown(name) + " (" + *refused + ')' : "extracted: " + name);
      if (!refused) ++imported;
    }
    return extraction.Place();
  };
  if (const Result<void> placed = changes.Settle(extract()); !placed) {
    const Error failure = held.ShownAs(placed.Failure());
    // A full disk says so first.
    if (failure.code == ENOSPC || failure.code == EDQUOT)
      return Error{failure.message + " No file was imported.", failure.code};
    return Error{"No file was imported: " + failure.message, failure.code};
  }
  report(QString("%1 of %2 files imported").arg(imported).arg(members.size()));
  return {};
}

}  // namespace science
