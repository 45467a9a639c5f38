#include "tavlo/mail/folder_files.h"

#include "platform/files/file_io.h"
#include "tavlo/mail/database.h"

namespace mail {

using namespace platform;

namespace {

bool HasContent(const Path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return error ? error != std::errc::no_such_file_or_directory : size > 0;
}

Result<void> CreateDatabase(const Path& file, const std::vector<std::string>& statements) {
  Database database = TRY(Database::Open(file, Database::Missing::Create));
  return database.Transaction([&]() -> Result<void> {
    for (const std::string& statement : statements) TRY(database.Run(statement));
    return {};
  });
}

Result<qint64> HighestId(const Path& file, const std::string& table) {
  qint64 highest = 0;
  Database database = TRY(Database::Open(file));
  TRY(database.Run("SELECT max(ID) FROM " + table, {}, [&](const auto& row) { highest = row.Number(0); }));
  return highest;
}

}  // namespace

FolderFiles::FolderFiles(const Path& directory)
    : index(SuitePath(directory, "index.mdb").Resolve()),
      data(SuitePath(directory, "data.mdb").Resolve()),
      attachments(SuitePath(directory, "attachments.mdb").Resolve()) {}

Result<void> FolderFiles::Create() const {
  if (!HasContent(data)) {
    TRY(CreateDatabase(data,
                       {"CREATE TABLE Message (ID INTEGER PRIMARY KEY NOT NULL, Text TEXT, Html TEXT, Headers TEXT)"}));
  }
  if (!HasContent(attachments)) {
    TRY(CreateDatabase(attachments, {"CREATE TABLE Attachments (ID INTEGER NOT NULL, Filename VARCHAR(255), Data BLOB)",
                                     "CREATE INDEX ID ON Attachments (ID)"}));
  }
  if (HasContent(index)) return {};
  // A new message must not inherit the body or the attachments of one whose index was lost.
  const qint64 highest_body = TRY(HighestId(data, "Message"));
  const qint64 highest_attachment = TRY(HighestId(attachments, "Attachments"));
  const std::string highest = std::to_string(std::max(highest_body, highest_attachment));
  return CreateDatabase(index, {"CREATE TABLE [Index] (ID INTEGER PRIMARY KEY AUTOINCREMENT, Subject VARCHAR(255), "
                                "[From] VARCHAR(255), Date VARCHAR(255), [To] VARCHAR(255), "
                                "Attachments INTEGER DEFAULT 0, Readed INTEGER DEFAULT 0, RealDate DATETIME)",
                                "CREATE INDEX RealDate ON [Index] (RealDate)",
                                "INSERT INTO sqlite_sequence VALUES ('Index', " + highest + ")"});
}

}  // namespace mail
