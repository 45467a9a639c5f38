#include "tavlo/mail/folder_files.h"

#include <sys/stat.h>

#include <QRegularExpression>
#include <span>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "tavlo/mail/database.h"

namespace mail {

using namespace platform;

namespace {

// What a file holds when it is whole: its table first, then the rest, each with the statement that makes it.
struct Object {
  const char* name;
  const char* statement;
};

constexpr Object kMessageTable[] = {
    {"Message", "CREATE TABLE Message (ID INTEGER PRIMARY KEY NOT NULL, Text TEXT, Html TEXT, Headers TEXT)"}};
constexpr Object kAttachmentsTable[] = {
    {"Attachments", "CREATE TABLE Attachments (ID INTEGER NOT NULL, Filename VARCHAR(255), Data BLOB)"},
    {"ID", "CREATE INDEX ID ON Attachments (ID)"}};
constexpr Object kIndexTable[] = {
    {"Index",
     "CREATE TABLE [Index] (ID INTEGER PRIMARY KEY AUTOINCREMENT, Subject VARCHAR(255), [From] VARCHAR(255), "
     "Date VARCHAR(255), [To] VARCHAR(255), Attachments INTEGER DEFAULT 0, Readed INTEGER DEFAULT 0, "
     "RealDate DATETIME)"},
    {"RealDate", "CREATE INDEX RealDate ON [Index] (RealDate)"}};

constexpr QByteArrayView kSqliteHeader("SQLite format 3\0", 16);

Path JournalOf(const Path& file) { return file.native() + "-journal"; }

// A file that SQLite would refuse is not the suite's to make.
bool IsForeign(const Path& file) {
  const QByteArray start = ReadFileStart(file, kSqliteHeader.size()).ValueOr({});
  return !start.isEmpty() && start != kSqliteHeader;
}

Result<QStringList> ObjectNames(Database& database) {
  QStringList names;
  TRY(database.Run("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'", {},
                   [&](const Database::Row& row) { names += row.Text(0); }));
  return names;
}

// SQLite's names do not heed letter case.
bool Names(const QString& name, const Object& object) {
  return name.compare(QLatin1String(object.name), Qt::CaseInsensitive) == 0;
}

bool Holds(const QStringList& names, const Object& object) {
  return std::ranges::any_of(names, [&](const QString& name) { return Names(name, object); });
}

// Whether every name is one of the objects.
bool AllOwn(const QStringList& names, std::span<const Object> objects) {
  return std::ranges::all_of(names, [&](const QString& name) {
    return std::ranges::any_of(objects, [&](const Object& object) { return Names(name, object); });
  });
}

// SQLite rolls a hot journal back when the file is next read, and a database killed while it was made is then without
// tables, whatever its size. A journal that is still there once this connection holds the write lock is not hot: its
// transaction died before it changed the database. SQLite leaves such a journal until the file's next change, and
// takes it over then; where nothing is to be made, rewriting a field of the header is that change.
Result<void> MakeWhole(const Path& file, std::span<const Object> objects,
                       const std::function<Result<std::string>()>& filling = {}) {
  if (IsForeign(file)) return {};
  Database database = TRY(Database::Open(file, Database::Missing::Create));
  const auto lacking = [&](const QStringList& names) {
    return std::ranges::any_of(objects, [&](const Object& object) { return !Holds(names, object); });
  };
  const QStringList names = TRY(ObjectNames(database));
  if (!AllOwn(names, objects) || (!lacking(names) && !FileExists(JournalOf(file)))) return {};
  return database.Transaction([&]() -> Result<void> {
    // Another may have made it meanwhile.
    const QStringList now = TRY(ObjectNames(database));
    if (!AllOwn(now, objects)) return {};
    if (!lacking(now)) {
      if (!FileExists(JournalOf(file))) return {};
      qint64 version = 0;
      TRY(database.Run("PRAGMA user_version", {}, [&](const Database::Row& row) { version = row.Number(0); }));
      return database.Run("PRAGMA user_version = " + std::to_string(version));
    }
    const bool new_table = !Holds(now, objects.front());
    for (const Object& object : objects) {
      if (!Holds(now, object)) TRY(database.Run(object.statement));
    }
    if (new_table && filling) TRY(database.Run(TRY(filling())));
    return {};
  });
}

Result<qint64> HighestId(const Path& file, const std::string& table) {
  qint64 highest = 0;
  Database database = TRY(Database::Open(file));
  TRY(database.Run("SELECT max(ID) FROM " + table, {}, [&](const auto& row) { highest = row.Number(0); }));
  return highest;
}

// SQLite's name for the super-journal of a transaction whose first database is `database`.
bool IsSuperJournalOf(const Path& database, const QString& name) {
  static const QRegularExpression suffix("^-mj[0-9A-F]{6}9[0-9A-F]{2}$");
  const QString prefix = PathText(database.filename());
  return name.startsWith(prefix) && suffix.match(QStringView(name).mid(prefix.size())).hasMatch();
}

// SQLite removes a super-journal at the commit, or when it rolls back the last of the journals that the super-journal
// lists (each path ends in a zero byte). A journal that SQLite found not hot goes without being rolled back, and then
// nothing removes the super-journal: it is stale once none of its journals is there. The first database's write lock
// keeps out the transaction that made it, and any that would make one of that name anew.
Result<void> RemoveIfStale(const Path& super_journal, const Path& first_database) {
  constexpr qsizetype kLongest = 1 << 16;
  Database database = TRY(Database::Open(first_database));
  return database.Transaction([&]() -> Result<void> {
    struct stat status;
    if (lstat(super_journal.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    const QByteArray journals = TRY(ReadFileStart(super_journal, kLongest + 1));
    if (journals.size() > kLongest) return {};
    for (const QByteArray& journal : journals.split('\0')) {
      const bool gone = lstat(journal.constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
      if (!journal.isEmpty() && !gone) return {};
    }
    return RemoveFile(super_journal);
  });
}

}  // namespace

FolderFiles::FolderFiles(const Path& directory)
    : index(SuitePath(directory, "index.mdb").Resolve()),
      data(SuitePath(directory, "data.mdb").Resolve()),
      attachments(SuitePath(directory, "attachments.mdb").Resolve()) {}

Result<void> FolderFiles::Create() const {
  TRY(MakeWhole(data, kMessageTable));
  TRY(MakeWhole(attachments, kAttachmentsTable));
  // A new message must not inherit the body or the attachments of one whose index was lost.
  return MakeWhole(index, kIndexTable, [this]() -> Result<std::string> {
    const qint64 highest = std::max(TRY(HighestId(data, "Message")), TRY(HighestId(attachments, "Attachments")));
    return "INSERT INTO sqlite_sequence VALUES ('Index', " + std::to_string(highest) + ")";
  });
}

bool FolderFiles::AnyExists() const {
  return std::ranges::any_of(std::array{index, data, attachments}, [](const Path& file) { return FileExists(file); });
}

void FolderFiles::RemoveStaleSuperJournals() const {
  for (const FolderEntry& entry : ListFolder(index.parent_path()).ValueOr({})) {
    for (const Path& database : {index, data, attachments}) {
      if (!entry.is_folder && IsSuperJournalOf(database, entry.name))
        WarnOnFailure(RemoveIfStale(entry.path, database));
    }
  }
}

}  // namespace mail
