#include "tavlo/mail/mail_store.h"

#include "tavlo/mail/folder_files.h"

namespace mail {
namespace {

using Row = Database::Row;

constexpr auto kSelectSummary = "SELECT ID, Readed, Attachments, Subject, [From], Date, [To] FROM [Index] ";
// Its columns, in order.
enum SummaryColumn { kId, kRead, kAttachments, kSubject, kFrom, kDate, kTo };

Summary SummaryOf(const Row& row) {
  return {row.Number(kId),    row.Number(kRead) > 0, static_cast<int>(row.Number(kAttachments)),
          row.Text(kSubject), row.Text(kFrom),       row.Text(kDate),
          row.Text(kTo)};
}

Database::Utf8 Taken(QString& text) {
  const QString taken = std::exchange(text, {});
  return {taken.toUtf8()};
}

Result<void> Insert(Database& folder, Message& message, const QString& real_date) {
  const Summary& summary = message.summary;
  TRY(folder.Run("INSERT INTO [Index] (Subject, [From], Date, [To], Attachments, RealDate) VALUES (?1,?2,?3,?4,?5,?6)",
                 {HeaderValue(summary.subject), HeaderValue(summary.from), HeaderValue(summary.date),
                  HeaderValue(summary.to), std::ssize(message.attachments), real_date}));
  const MessageId id = folder.NewestRowId();
  TRY(folder.Run("INSERT INTO data.Message (ID, Text, Html, Headers) VALUES (?1,?2,?3,?4)",
                 {id, Taken(message.text), Taken(message.html), Taken(message.headers)}));
  for (const auto& [filename, data] : message.attachments) {
    TRY(folder.Run("INSERT INTO files.Attachments (ID, Filename, Data) VALUES (?1,?2,?3)", {id, filename, data}));
  }
  return {};
}

Result<void> Delete(Database& folder, MessageId id) {
  for (const std::string table : {"main.[Index]", "data.Message", "files.Attachments"}) {
    TRY(folder.Run("DELETE FROM " + table + " WHERE ID = ?1", {id}));
  }
  return {};
}

Result<void> Move(Database& folders, MessageId id) {
  const std::string fields = "Subject, [From], Date, [To], Attachments, Readed, RealDate";
  TRY(folders.Run("INSERT INTO to_index.[Index] (" + fields + ") SELECT " + fields + " FROM main.[Index] WHERE ID = ?1",
                  {id}));
  if (!folders.ChangedRows()) return {};
  const MessageId new_id = folders.NewestRowId();
  TRY(
      folders.Run("INSERT INTO to_data.Message (ID, Text, Html, Headers) "
                  "SELECT ?2, Text, Html, Headers FROM data.Message WHERE ID = ?1",
                  {id, new_id}));
  TRY(
      folders.Run("INSERT INTO to_files.Attachments (ID, Filename, Data) "
                  "SELECT ?2, Filename, Data FROM files.Attachments WHERE ID = ?1 ORDER BY rowid",
                  {id, new_id}));
  return Delete(folders, id);
}

Result<void> ChangeEach(Database& database, const std::vector<MessageId>& ids,
                        Result<void> (*change)(Database&, MessageId)) {
  return database.Transaction([&]() -> Result<void> {
    for (const MessageId id : ids) TRY(change(database, id));
    return {};
  });
}

}  // namespace

Result<Database> MailStore::OpenIndex(const MailFolderId& folder) const {
  const FolderFiles files(Directory(folder));
  TRY(files.Create());
  return Database::Open(files.index);
}

Result<Database> MailStore::OpenFolder(const MailFolderId& folder) const {
  Database database = TRY(OpenIndex(folder));
  const FolderFiles files(Directory(folder));
  TRY(database.Attach(files.data, "data"));
  TRY(database.Attach(files.attachments, "files"));
  return database;
}

Result<MessageRows> MailStore::LoadMessageList(const MailFolderId& folder) const {
  Database index = TRY(OpenIndex(folder));
  MessageRows rows;
  TRY(index.Run(kSelectSummary + std::string("ORDER BY RealDate DESC, ID DESC"), {}, [&](const Row& row) {
    rows.Append(row.Number(kId), row.Number(kRead) > 0, static_cast<int>(row.Number(kAttachments)),
                {row.Utf8(kSubject), row.Utf8(kFrom), row.Utf8(kDate), row.Utf8(kTo)});
  }));
  return rows;
}

Result<Message> MailStore::Read(const MailFolderId& folder, MessageId id, Content content) const {
  Database database = TRY(OpenFolder(folder));
  Message message;
  TRY(database.Run(kSelectSummary + std::string("WHERE ID = ?1"), {id},
                   [&](const Row& row) { message.summary = SummaryOf(row); }));
  TRY(database.Run("SELECT Text, Html, Headers FROM data.Message WHERE ID = ?1", {id}, [&](const Row& row) {
    message.text = row.Text(0);
    message.html = row.Text(1);
    message.headers = row.Text(2);
  }));
  const std::string data = content == Content::Whole ? "Data" : "NULL";
  TRY(database.Run("SELECT Filename, " + data + " FROM files.Attachments WHERE ID = ?1 ORDER BY rowid", {id},
                   [&](const Row& row) {
                     message.attachments.push_back({row.Text(0), row.Bytes(1)});
                   }));
  return message;
}

Result<void> MailStore::MarkRead(const MailFolderId& folder, MessageId id) const {
  return TRY(OpenIndex(folder)).Run("UPDATE [Index] SET Readed = 1 WHERE ID = ?1 AND Readed IS NOT 1", {id});
}

Result<void> MailStore::Add(const MailFolderId& folder, std::vector<Message> messages, const QDateTime& now) const {
  Database database = TRY(OpenFolder(folder));
  const QString real_date = now.toString("yyyy-MM-dd HH:mm:ss.zzz");
  return database.Transaction([&]() -> Result<void> {
    for (Message& message : messages) TRY(Insert(database, message, real_date));
    return {};
  });
}

Result<qint64> MailStore::LastNumber(const MailFolderId& folder) const {
  qint64 last = 0;
  TRY(TRY(OpenIndex(folder)).Run("SELECT seq FROM sqlite_sequence WHERE name = 'Index'", {}, [&](const Row& row) {
    last = row.Number(0);
  }));
  return last;
}

Result<void> MailStore::MoveMessages(const MailFolderId& from, const MailFolderId& to,
                                     const std::vector<MessageId>& ids) const {
  if (from == to) return {};
  const FolderFiles target(Directory(to));
  TRY(target.Create());
  Database folders = TRY(OpenFolder(from));
  TRY(folders.Attach(target.index, "to_index"));
  TRY(folders.Attach(target.data, "to_data"));
  TRY(folders.Attach(target.attachments, "to_files"));
  return ChangeEach(folders, ids, Move);
}

Result<void> MailStore::DeleteMessages(const MailFolderId& folder, const std::vector<MessageId>& ids) const {
  Database database = TRY(OpenFolder(folder));
  return ChangeEach(database, ids, Delete);
}

}  // namespace mail
