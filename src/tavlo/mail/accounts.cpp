#include "tavlo/mail/accounts.h"

#include "platform/files/ini_file.h"
#include "tavlo/mail/message.h"
#include "tavlo/records/address_book.h"
#include "tavlo/records/char_codes.h"

namespace mail {

using namespace platform;

namespace {

constexpr auto kSection = "Email";

QString Mark(bool is_default) { return is_default ? "* " : "  "; }

// A quotation mark within the name would end the quoted name early, and the addresses after it would be read as part of
// it: one of them would go out under another's name, and another would be dropped.
QString NameAndAddress(const QString& name, const QString& address) {
  return '"' + QString(name).remove('"') + "\" <" + address + '>';
}

}  // namespace

MailAccountRecord MailAccountRecord::Named(const QString& name, bool is_default) {
  return MailAccountRecord(Mark(is_default) + name + "||||||||");
}

QString MailAccountRecord::SenderText() const {
  return HeaderValue(NameAndAddress(Value(DisplayName), Value(Address)));
}

void MailAccountRecord::SetDefault(bool is_default) {
  text_.replace(0, std::min<qsizetype>(2, MarkAndName().size()), Mark(is_default));
}

void MailAccountRecord::SetValue(Field field, const QString& value) {
  QStringList fields = text_.split('|');
  fields.resize(DisplayName + 1);
  fields[field] = value;
  for (const Field box : {HostDelete, Authorize}) fields[box] = fields[box] == "1" ? "1" : "0";
  text_ = fields.join('|') + '|';
}

Result<Accounts> LoadAccounts(const Path& file) {
  const IniFile::Snapshot document = TRY(IniFile(file).Load());
  Accounts accounts;
  while (const auto codes = document->ReadIniValue(kSection, QString::number(accounts.size()))) {
    accounts.emplace_back(records::CodesToText(*codes));
  }
  return accounts;
}

Result<void> SaveAccounts(const Path& file, const Accounts& accounts) {
  return IniFile(file, {.mode = 0600}).Edit([&](IniDocument& document) -> Result<void> {
    document.RemoveSection(kSection);
    for (size_t key = 0; key < accounts.size(); ++key) {
      TRY(document.Set(kSection, QString::number(key), records::TextToCodes(accounts[key].Text())));
    }
    return {};
  });
}

QStringList AddressBookRecipients(const Path& folder) {
  using records::AddressRecord;
  // In order of surname, then of first name, then of address.
  const auto names_and_address = [](const QString& content) -> std::optional<QString> {
    const auto fields = AddressRecord::FromLines(SplitLines(content)).fields;
    if (fields[AddressRecord::kName].isEmpty() || fields[AddressRecord::kMailAddress].isEmpty()) return std::nullopt;
    return QStringList{fields[AddressRecord::kName], fields[AddressRecord::kFirstName],
                       fields[AddressRecord::kMailAddress]}
        .join('\1');
  };
  QStringList recipients;
  for (const auto& entry : records::SortedByText(records::ListRecords(folder, names_and_address))) {
    const QStringList parts = entry.text.split('\1');
    const QString whole_name = parts[1].isEmpty() ? parts[0] : parts[1] + ' ' + parts[0];
    recipients += NameAndAddress(whole_name, parts[2]);
  }
  return recipients;
}

}  // namespace mail
