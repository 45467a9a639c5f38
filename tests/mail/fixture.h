// A suite folder with the mail folders in it.
#pragma once

#include "support/support.h"
#include "tavlo/mail/mail_store.h"

namespace test {

// What SQLite's transactions leave beside the databases below the folder: journals and super-journals.
inline std::vector<std::string> Journals(const platform::Path& folder) {
  std::vector<std::string> journals;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.ends_with("-journal") || name.find(".mdb-mj") != std::string::npos)
      journals.push_back(entry.path().lexically_relative(folder));
  }
  return journals;
}

struct Mailbox : Scratch {
  Mailbox() { EXPECT_TRUE(Ok(store.InitEmail())); }

  void Add(const QString& folder, const mail::Message& message, int day = 1) const {
    EXPECT_TRUE(Ok(store.Add(folder, {message}, QDateTime({2026, 1, day}, {12, 0}))));
  }
  // As the list shows them.
  QString Subjects(const QString& folder) const {
    QStringList subjects;
    const mail::MessageRows rows = store.LoadMessageList(folder).Take();
    for (qsizetype row = 0; row < rows.size(); ++row) subjects += rows.Text(row, rows.kSubject);
    return subjects.join(',');
  }
  mail::Message Read(const QString& folder, mail::MessageId id) const {
    return store.Read(folder, id, mail::MailStore::Content::Whole).Take();
  }

  mail::MailStore store{platform::SuitePath(Folder())};
};

}  // namespace test
