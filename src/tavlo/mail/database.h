// A connection to SQLite. Values reach a statement only as bound parameters, "?1", "?2" and so on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <variant>

#include "platform/files/path.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mail {

class Database {
 public:
  // A text that is UTF-8 already.
  struct Utf8 {
    QByteArray text;
  };
  // An empty text or an empty run of bytes is stored as NULL, and NULL reads as empty.
  using Values = std::initializer_list<std::variant<qint64, QString, Utf8, QByteArray, platform::Path>>;

  class Row {
   public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    qint64 Number(int column) const;
    QString Text(int column) const;
    QByteArrayView Utf8(int column) const;  // valid until the next row
    QByteArray Bytes(int column) const;

   private:
    sqlite3_stmt* statement_;
  };

  enum class Missing { Fail, Create };
  // A file of another engine is a failure, and stays as it is.
  static Result<Database> Open(const platform::Path& file, Missing missing = Missing::Fail);
  Result<void> Attach(const platform::Path& file, const std::string& schema);

  Result<void> Run(const std::string& sql, Values values = {}, const std::function<void(const Row&)>& each_row = {});
  // All or nothing, in the attached files too.
  Result<void> Transaction(const std::function<Result<void>()>& work);
  qint64 NewestRowId() const;
  bool ChangedRows() const;

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  Error Failure(const platform::Path& subject) const;

  platform::Path folder_;
  std::unique_ptr<sqlite3, Closer> connection_;
  std::map<std::string, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
};

}  // namespace mail
