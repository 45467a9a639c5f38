#include "platform/files/file_changes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

using Step = FileChanges::Step;
using Kind = Step::Kind;

constexpr auto kRecordPrefix = ".changes-";
constexpr auto kHiddenPrefix = ".moving-";
constexpr auto kDone = "done";
constexpr std::pair<Kind, const char*> kWords[] = {
    {Kind::Move, "move"}, {Kind::Replace, "replace"}, {Kind::Keep, "keep"}, {Kind::Drop, "drop"}};

bool Exists(const Path& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// A path within the record's folder is written relative to it, so that the record still holds when the folder has
// been moved or renamed after the kill.
QByteArray Encoded(const Path& folder, const Path& path) {
  const std::string& text = path.native();
  const std::string within = folder.native() + '/';
  const bool inside = text.starts_with(within) && text.size() > within.size();
  return QByteArray::fromStdString(inside ? text.substr(within.size()) : text).toPercentEncoding("/");
}

Path Decoded(const Path& folder, QByteArrayView word) {
  const Path path = QByteArray::fromPercentEncoding(word.toByteArray()).toStdString();
  return path.is_absolute() ? path : folder / path;
}

QByteArray Line(const Path& folder, const Step& step) {
  QByteArray line = std::ranges::find(kWords, step.kind, &std::pair<Kind, const char*>::first)->second;
  for (const Path* path : {&step.a, &step.b}) {
    if (!path->empty()) line += ' ' + Encoded(folder, *path);
  }
  return line + '\n';
}

struct Record {
  std::vector<Step> steps;
  bool done = false;
  std::optional<QByteArray> mark;
};

// A line cut short by a kill or a full disk is no step: it was written before the step was taken.
Record Parse(const Path& folder, const QByteArray& bytes) {
  Record record;
  for (const QByteArray& line : bytes.first(std::max<qsizetype>(0, bytes.lastIndexOf('\n'))).split('\n')) {
    if (line == kDone) record.done = true;
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 2 && words[0] == "mark") record.mark = QByteArray::fromPercentEncoding(words[1]);
    for (const auto& [kind, word] : kWords) {
      if (words[0] != word || words.size() != (kind == Kind::Drop ? 2 : 3)) continue;
      record.steps.push_back({kind, Decoded(folder, words[1]), words.size() > 2 ? Decoded(folder, words[2]) : Path()});
    }
  }
  return record;
}

QStringList Names(const Path& folder) {
  QStringList names;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.c_str()), closedir);
  if (!stream) return names;
  while (const dirent* entry = readdir(stream.get())) {
    if (entry->d_name[0] == '.') names << QString::fromLocal8Bit(entry->d_name);
  }
  return names;
}

const QRegularExpression& HiddenPattern() {
  static const QRegularExpression pattern(R"(^\.moving-([0-9]+)-[0-9]+$)");
  return pattern;
}

// A folder set aside goes with all it holds; a link is removed, never followed.
Result<void> RemoveHidden(const Path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (error) return Error::FromCode(PathText(path), error.value());
  return {};
}

Result<void> RemoveHiddenFiles(const Path& folder, const std::string& id) {
  Result<void> removed;
  for (const QString& name : Names(folder)) {
    const auto match = HiddenPattern().match(name);
    if (match.hasMatch() && match.captured(1).toStdString() == id) {
      if (Result<void> one = RemoveHidden(folder / name.toStdString()); !one) removed = one;
    }
  }
  return removed;
}

// Every step is taken back that was taken. The first failure is given, and names the file that holds the data.
Result<void> Undo(const std::vector<Step>& steps) {
  Result<void> undone;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    const auto [kind, a, b] = *step;
    Path from, to;
    if ((kind == Kind::Move || kind == Kind::Replace) && Exists(b)) std::tie(from, to) = std::pair(b, a);
    if (kind == Kind::Keep && Exists(b)) std::tie(from, to) = std::pair(b, a);
    // A move is written down only while its target is free, so where both names are taken another came meanwhile; a
    // replacement that is still there was never put in.
    if (from.empty() || (kind == Kind::Replace && Exists(a))) continue;
    if (kind == Kind::Move && Exists(a)) {
      if (undone) undone = Error{PathText(a) + " is taken again. Its data is kept in " + PathText(b), EEXIST};
      continue;
    }
    if (rename(from.c_str(), to.c_str()) == 0) continue;
    const Error failure = PathError(to);
    if (undone) undone = Error{failure.message + ". Its data is kept in " + PathText(from), failure.code};
  }
  return undone;
}

Result<void> Finish(const Path& folder, const std::string& id, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.kind == Kind::Drop) TRY(RemoveFile(step.a));
  }
  return RemoveHiddenFiles(folder, id);
}

// Holds its lock only if the file is still named so: another tidier may have finished and removed it meanwhile.
Descriptor LockIfStillNamed(const Path& file) {
  Descriptor opened(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!opened || flock(opened.Number(), LOCK_EX | LOCK_NB) != 0) return Descriptor();
  struct stat held, named;
  if (fstat(opened.Number(), &held) != 0 || lstat(file.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    return Descriptor();
  }
  return opened;
}

void TidyRecord(const Path& folder, const std::string& id, const std::function<bool(const QByteArray&)>& stands) {
  const Path file = folder / (kRecordPrefix + id);
  const Descriptor record = LockIfStillNamed(file);
  if (!record) return;
  const auto bytes = ReadFile(file);
  if (!bytes) return WarnOnFailure(bytes);
  Record read = Parse(folder, *bytes);
  if (!read.done && read.mark) {
    if (!stands) return;
    read.done = stands(*read.mark);
  }
  const Result<void> settled = read.done ? Finish(folder, id, read.steps) : Undo(read.steps);
  WarnOnFailure(settled);
  if (!settled) return;
  if (!read.done) WarnOnFailure(RemoveHiddenFiles(folder, id));
  WarnOnFailure(RemoveFile(file));
}

}  // namespace

Result<FileChanges> FileChanges::Begin(const Path& folder) {
  std::string id = std::to_string(QRandomGenerator::system()->generate64());
  Descriptor record = TRY(CreateLockedFile(folder / (kRecordPrefix + id), 0600));
  return FileChanges(folder, std::move(id), std::move(record));
}

FileChanges::FileChanges(Path folder, std::string id, Descriptor record)
    : folder_(std::move(folder)), id_(std::move(id)), record_(std::move(record)) {}

FileChanges::~FileChanges() {
  if (record_) WarnOnFailure(TakeBack());
}

Result<void> FileChanges::Record(Step step) {
  const QByteArray line = Line(folder_, step);
  const ssize_t written = TEMP_FAILURE_RETRY(write(record_.Number(), line.data(), line.size()));
  if (written != line.size()) {
    return Error::FromCode(PathText(folder_ / (kRecordPrefix + id_)), written < 0 ? errno : ENOSPC);
  }
  steps_.push_back(std::move(step));
  return {};
}

Result<void> FileChanges::Move(const Path& from, const Path& to) {
  if (Exists(to)) return Error::FromCode(PathText(to), EEXIST);
  TRY(Record({Kind::Move, from, to}));
  return RenameWithoutReplacing(from, to);
}

Path FileChanges::HiddenName() { return folder_ / (kHiddenPrefix + id_ + '-' + std::to_string(++hidden_count_)); }

Result<Path> FileChanges::SetAside(const Path& file) {
  Path hidden = HiddenName();
  if (const auto moved = Move(file, hidden); !moved) return Error::FromCode(PathText(file), moved.Failure().code);
  return hidden;
}

Result<Path> FileChanges::CopyIn(const Path& source) {
  Path copy = HiddenName();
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
  if (!Exists(file)) return Move(replacement, file);
  // The old content stays under a second name, a link where the file system has them and else a copy.
  const Path kept = HiddenName();
  if (link(file.c_str(), kept.c_str()) == 0) {
    TRY(Record({Kind::Keep, file, kept}));
  } else {
    const Path copy = TRY(CopyIn(file));
    TRY(Record({Kind::Keep, file, kept}));
    if (rename(copy.c_str(), kept.c_str()) != 0) return PathError(file);
  }
  TRY(Record({Kind::Replace, replacement, file}));
  if (rename(replacement.c_str(), file.c_str()) != 0) return PathError(file);
  return {};
}

Result<void> FileChanges::RemoveWhenDone(const Path& file) { return Record({Kind::Drop, file, {}}); }

Result<void> FileChanges::Mark(QByteArrayView text) {
  const QByteArray line = "mark " + text.toByteArray().toPercentEncoding() + '\n';
  const ssize_t written = TEMP_FAILURE_RETRY(write(record_.Number(), line.data(), line.size()));
  if (written != line.size()) return Error::FromCode(PathText(folder_ / (kRecordPrefix + id_)), ENOSPC);
  return {};
}

Result<void> FileChanges::Commit() {
  const Path file = folder_ / (kRecordPrefix + id_);
  const QByteArray line = QByteArray(kDone) + '\n';
  const ssize_t written = TEMP_FAILURE_RETRY(write(record_.Number(), line.data(), line.size()));
  if (written != line.size()) return Error::FromCode(PathText(file), written < 0 ? errno : ENOSPC);
  // From here on the changes stand; what is left to do is tidying, which the next TidyFolder can do as well.
  fdatasync(record_.Number());
  const Result<void> finished = Finish(folder_, id_, steps_);
  WarnOnFailure(finished);
  if (finished) WarnOnFailure(RemoveFile(file));
  record_ = Descriptor();
  SyncToDisk(folder_);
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
  Result<void> undone = Undo(steps_);
  if (undone) undone = RemoveHiddenFiles(folder_, id_);
  // A record that could not be settled stays for the next TidyFolder.
  if (undone) undone = RemoveFile(folder_ / (kRecordPrefix + id_));
  record_ = Descriptor();
  return undone;
}

bool IsLeftBySave(const std::string& name) {
  return name.starts_with(kRecordPrefix) || name.starts_with(kHiddenPrefix) || name.starts_with(".saving-");
}

void TidyFolder(const Path& folder, const std::function<bool(const QByteArray&)>& stands) {
  static const QRegularExpression records(R"(^\.changes-([0-9]+)$)");
  static const QRegularExpression temporaries(R"(^\.saving-[0-9]+$)");
  const QStringList names = Names(folder);
  for (const QString& name : names) {
    if (const auto match = records.match(name); match.hasMatch())
      TidyRecord(folder, match.captured(1).toStdString(), stands);
  }
  for (const QString& name : names) {
    const Path file = folder / name.toStdString();
    if (const auto match = HiddenPattern().match(name); match.hasMatch()) {
      // The record is made before its first hidden file and removed after its last.
      if (!Exists(folder / (kRecordPrefix + match.captured(1).toStdString()))) WarnOnFailure(RemoveHidden(file));
    } else if (temporaries.match(name).hasMatch() && LockIfStillNamed(file)) {
      WarnOnFailure(RemoveFile(file));
    }
  }
}

}  // namespace platform
