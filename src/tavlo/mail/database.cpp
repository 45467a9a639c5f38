#include "tavlo/mail/database.h"

#include <sqlite3.h>

#include <QScopeGuard>
#include <list>

#include "platform/base/log.h"

namespace mail {

using namespace platform;

namespace {

constexpr int kLockWaitMilliseconds = 5000;

struct Binder {
  int operator()(qint64 number) const { return sqlite3_bind_int64(statement, place, number); }
  int operator()(const QString& text) const { return Text(texts.emplace_back(text.toUtf8())); }
  int operator()(const Database::Utf8& text) const { return Text(text.text); }
  int operator()(const Path& path) const { return Text(path.native()); }
  int operator()(const QByteArray& bytes) const {
    return sqlite3_bind_blob64(statement, place, bytes.isEmpty() ? nullptr : bytes.data(), bytes.size(), SQLITE_STATIC);
  }
  int Text(QByteArrayView text) const {
    return sqlite3_bind_text64(statement, place, text.isEmpty() ? nullptr : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
  }

  sqlite3_stmt* statement;
  int place;
  std::list<QByteArray>& texts;  // bound where they are, until the statement is done
};

QByteArrayView Column(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return {bytes, sqlite3_column_bytes(statement, column)};
}

}  // namespace

qint64 Database::Row::Number(int column) const { return sqlite3_column_int64(statement_, column); }
QString Database::Row::Text(int column) const { return QString::fromUtf8(Column(statement_, column)); }
QByteArrayView Database::Row::Utf8(int column) const { return Column(statement_, column); }
QByteArray Database::Row::Bytes(int column) const { return Column(statement_, column).toByteArray(); }

void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void Database::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Result<Database> Database::Open(const Path& file, Missing missing) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (missing == Missing::Create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
  Database database;
  database.folder_ = file.parent_path();
  database.connection_.reset(connection);
  if (opened != SQLITE_OK) return database.Failure(file);
  sqlite3_busy_timeout(connection, kLockWaitMilliseconds);
  // Opening reads nothing yet, so the fault would be laid at another file's door.
  if (!database.Run("PRAGMA schema_version")) return database.Failure(file);
  return database;
}

Result<void> Database::Attach(const Path& file, const std::string& schema) {
  if (!Run("ATTACH ?1 AS " + schema, {file})) return Failure(file);
  return {};
}

Result<void> Database::Run(const std::string& sql, Values values, const std::function<void(const Row&)>& each_row) {
  auto& prepared = statements_[sql];
  sqlite3_stmt* statement = prepared.get();
  if (!statement) {
    if (sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      return Failure(folder_);
    prepared.reset(statement);
  }
  std::list<QByteArray> texts;
  const auto reset = qScopeGuard([statement] {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  });
  int place = 0;
  for (const auto& value : values) {
    if (std::visit(Binder{statement, ++place, texts}, value) != SQLITE_OK) return Failure(folder_);
  }
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    if (each_row) each_row(Row(statement));
  }
  if (step != SQLITE_DONE) return Failure(folder_);
  return {};
}

// A commit over several files is atomic with the rollback journal, which is the default, but not with WAL.
Result<void> Database::Transaction(const std::function<Result<void>()>& work) {
  TRY(Run("BEGIN IMMEDIATE"));
  Result<void> done = work();
  if (done) done = Run("COMMIT");
  if (!sqlite3_get_autocommit(connection_.get())) WarnOnFailure(Run("ROLLBACK"));
  return done;
}

qint64 Database::NewestRowId() const { return sqlite3_last_insert_rowid(connection_.get()); }

bool Database::ChangedRows() const { return sqlite3_changes(connection_.get()) > 0; }

Error Database::Failure(const Path& subject) const {
  // A full disk is told as every other save tells it: first that it is full, then the folder.
  const int code = sqlite3_errcode(connection_.get());
  const int system_code = sqlite3_system_errno(connection_.get());
  if (code == SQLITE_FULL) return Error::FromCode(PathText(subject), ENOSPC);
  if (code == SQLITE_IOERR && (system_code == ENOSPC || system_code == EDQUOT))
    return Error::FromCode(PathText(subject), system_code);
  const bool foreign = code == SQLITE_NOTADB;
  const char* reason = foreign ? "made by another database engine, or damaged" : sqlite3_errmsg(connection_.get());
  return {PathText(subject) + ": " + reason, EIO};
}

}  // namespace mail
