// The mail accounts and their file, accounts.ini: keys "0", "1", ... of [Email], each a record as character codes.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/files/path.h"

namespace mail {

// A mark of two characters, "* " for the default account, then nine fields that each end in "|". What a short record
// lacks reads as empty.
class MailAccountRecord {
 public:
  enum Field { Pop3Server = 1, User, Password, HostDelete, Authorize, SmtpServer, Address, DisplayName };

  explicit MailAccountRecord(QString text) : text_(std::move(text)) {}
  static MailAccountRecord Named(const QString& name, bool is_default);

  const QString& Text() const { return text_; }
  QString MarkAndName() const { return text_.section('|', 0, 0); }
  QString Name() const { return MarkAndName().mid(2); }
  bool IsDefault() const { return text_.startsWith('*'); }
  QString Value(Field field) const { return text_.section('|', field, field); }
  bool IsOn(Field field) const { return Value(field) == "1"; }
  bool CanCompose() const { return !Value(Address).isEmpty() && !Value(DisplayName).isEmpty(); }
  // The From of its messages, by which the Outbox finds the account again.
  QString SenderText() const;

  void SetDefault(bool is_default);
  // The value must not hold "|".
  void SetValue(Field field, const QString& value);

 private:
  QString text_;
};

using Accounts = std::vector<MailAccountRecord>;

Result<Accounts> LoadAccounts(const platform::Path& file);
// The file is for its owner alone: the codes do not hide the passwords.
Result<void> SaveAccounts(const platform::Path& file, const Accounts& accounts);

// `"First name Name" <address>` for each entry of the address book that has a name and an address, in order of name.
QStringList AddressBookRecipients(const platform::Path& folder);

}  // namespace mail
