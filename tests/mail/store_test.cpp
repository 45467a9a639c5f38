#include <sqlite3.h>
#include <sys/wait.h>

#include <csignal>

#include "mail/fixture.h"
#include "platform/files/file_io.h"
#include "tavlo/mail/accounts.h"

namespace mail {
namespace {

using test::Ok;

Message Sample(const QString& subject) {
  return {.summary = {.subject = subject}, .text = "Τσάι", .attachments = {{"b", QByteArray("\0\xff", 2)}, {"a", ""}}};
}

bool IsWhole(const Message& message) {
  return message.summary.attachments == 2 && message.text == "Τσάι" && message.attachments.size() == 2 &&
         message.attachments[0].data == QByteArray("\0\xff", 2) && message.attachments[1].filename == "a";
}

TEST(MailStore, MovesWholeMessagesUnderNewNumbersAndKeepsTheirOrder) {
  const test::Mailbox box;
  box.Add(kInbox, Sample("new\tone"), 3);
  box.Add(kInbox, Sample("old"), 1);
  box.Add(kDeleted, Sample("'; DROP"), 2);
  EXPECT_TRUE(Ok(box.store.MarkRead(kInbox, 2)));
  EXPECT_TRUE(Ok(box.store.MoveMessages(kInbox, kDeleted, {2, 77, 1})));
  EXPECT_EQ(box.Subjects(kDeleted), "new one,'; DROP,old");
  EXPECT_TRUE(IsWhole(box.Read(kDeleted, 2)) && box.Read(kDeleted, 2).summary.read);
  EXPECT_TRUE(box.Read(kInbox, 2).text.isEmpty() && box.Read(kInbox, 2).attachments.empty());

  EXPECT_TRUE(Ok(box.store.DeleteMessages(kDeleted, {1, 3})));
  EXPECT_EQ(box.Subjects(kDeleted), "old");
  EXPECT_TRUE(box.Read(kDeleted, 3).attachments.empty());
}

TEST(MailStore, ListsEveryFieldOfEveryRowWholeAndKeepsTheFlagsAfterChanges) {
  const test::Mailbox box;
  const Summary stored[] = {{.subject = "Τσάι", .from = "\"Ann\" <ann@x>", .date = "", .to = "bob@y"},
                            {.subject = "", .from = "", .date = "Tue, 5 Sep 2006", .to = ""},
                            {.subject = "third", .from = "c@z", .date = "d", .to = "ε@ζ"}};
  for (int day = 1; const Summary& summary : stored) box.Add(kInbox, {.summary = summary}, day++);
  EXPECT_TRUE(Ok(box.store.MarkRead(kInbox, 2)));
  MessageRows rows = box.store.LoadMessageList(kInbox).Take();
  ASSERT_EQ(rows.size(), 3);
  for (qsizetype row = 0; row < rows.size(); ++row) {
    const Summary listed = rows.At(row), expected = stored[2 - row];
    EXPECT_EQ(listed.id, 3 - row);
    EXPECT_EQ(listed.read, row == 1);
    EXPECT_EQ(QStringList({listed.subject, listed.from, listed.date, listed.to}),
              QStringList({expected.subject, expected.from, expected.date, expected.to}));
  }
  rows.Remove({3});
  rows.MarkRead(1);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows.IsRead(0) && rows.IsRead(1));
  EXPECT_EQ(rows.Text(1, rows.kTo), "bob@y");
}

int changes_left;
bool then_die;

bool MayChangeDisk() {
  if (changes_left-- > 0) return true;
  if (then_die) raise(SIGKILL);
  errno = EIO;
  return false;
}

ssize_t FailingWrite(int file, const void* bytes, size_t size, off_t at) {
  return MayChangeDisk() ? pwrite(file, bytes, size, at) : -1;
}

int FailingUnlink(const char* path) { return MayChangeDisk() ? unlink(path) : -1; }

TEST(MailStore, AMoveThatDiesOrFailsAtAnyWriteLeavesTheMessageWholeInOneFolder) {
  const test::Mailbox box;
  box.Add(kInbox, Sample("only"));
  QString from = kInbox, to = kSent;
  for (const bool die : {true, false}) {
    for (int allowed = 0, status = 1; status != 0; ++allowed) {
      const MessageId id = box.store.LoadMessageList(from)->Id(0);
      const pid_t child = fork();
      if (child == 0) {
        changes_left = allowed;
        then_die = die;
        sqlite3_vfs* disk = sqlite3_vfs_find(nullptr);
        disk->xSetSystemCall(disk, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(FailingWrite));
        disk->xSetSystemCall(disk, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(FailingUnlink));
        _exit(box.store.MoveMessages(from, to, {id}) ? 0 : 1);
      }
      waitpid(child, &status, 0);
      ASSERT_TRUE(status != 0 || allowed > 20) << "the writes were not intercepted";
      ASSERT_EQ(box.Subjects(from) + box.Subjects(to), "only") << allowed;
      ASSERT_TRUE(status != 0 || box.Subjects(from).isEmpty());
      if (box.Subjects(from).isEmpty()) std::swap(from, to);
      ASSERT_TRUE(IsWhole(box.Read(from, box.store.LoadMessageList(from)->Id(0)))) << allowed;
      ASSERT_TRUE(Ok(box.store.InitEmail()));
      ASSERT_EQ(test::Journals(box / "Email"), std::vector<std::string>()) << die << " " << allowed;
    }
  }
}

TEST(MailStore, DISABLED_ChildMoves) {
  const MailStore store(platform::SuitePath(test::KilledFolder().parent_path()));
  ASSERT_TRUE(Ok(store.MoveMessages(kInbox, kDeleted, {1})));
}

// As the next start finds it, before anything else has read the folders.
TEST(MailStore, AMoveKilledAtAnyStepIsWholeInOneFolderAfterTheNextStartAndLeavesNoJournal) {
  const test::Mailbox box;
  const platform::Path email = box / "Email";
  std::set<QString> outcomes;
  test::KilledAtEachStep(
      "MailStore.DISABLED_ChildMoves", email,
      [&] {
        std::filesystem::remove_all(email);
        ASSERT_TRUE(Ok(box.store.InitEmail()));
        box.Add(kInbox, Sample("only"));
      },
      [&](int step, const std::string& call) {
        ASSERT_TRUE(Ok(box.store.InitEmail())) << step << call;
        EXPECT_EQ(test::Journals(email), std::vector<std::string>()) << step << call;
        const QString where = box.Subjects(kInbox).isEmpty() ? kDeleted : kInbox;
        EXPECT_EQ(box.Subjects(kInbox) + box.Subjects(kDeleted), "only") << step << call;
        EXPECT_TRUE(IsWhole(box.Read(where, 1))) << step << call;
        outcomes.insert(where);
      });
  EXPECT_EQ(outcomes.size(), 2);
}

TEST(MailStore, DISABLED_ChildMakesTheFolders) {
  const MailStore store(platform::SuitePath(test::KilledFolder().parent_path()));
  ASSERT_TRUE(Ok(store.InitEmail()));
  ASSERT_TRUE(Ok(store.NewMailFolder("Work")));
}

TEST(MailStore, FoldersKilledAtAnyStepOfTheirMakingAreMadeWholeAtTheNextStartAndLeaveNoJournal) {
  const test::Scratch suite;
  const platform::Path email = suite / "Email";
  const MailStore store{platform::SuitePath(suite.Folder())};
  const std::vector<std::string> records = test::Records();
  const int runs = test::KilledAtEachStep(
      "MailStore.DISABLED_ChildMakesTheFolders", email, [&] { std::filesystem::remove_all(email); },
      [&](int step, const std::string& call) {
        ASSERT_TRUE(Ok(store.InitEmail())) << step << call;
        EXPECT_EQ(test::Journals(email), std::vector<std::string>()) << step << call;
        for (const MailFolderId& folder : store.Folders()) {
          EXPECT_TRUE(Ok(store.Add(folder, {Sample("kept")}, QDateTime({2026, 1, 1}, {12, 0})))) << step << call;
          EXPECT_TRUE(IsWhole(store.Read(folder, 1, MailStore::Content::Whole).ValueOr({}))) << step << call;
        }
        EXPECT_EQ(test::Journals(email), std::vector<std::string>()) << step << call;
        EXPECT_EQ(test::HiddenFiles(email), std::vector<std::string>()) << step << call;
      });
  EXPECT_GT(runs, 15);
  EXPECT_EQ(store.Folders(), (std::vector<QString>{"0", "1", "2", "3", "Work"}));
  EXPECT_EQ(test::Records(), records);
}

// A database without any table is made again, whatever its size; one with mail, with another's tables or of another
// engine stays as it is.
TEST(MailStore, MakesADatabaseAgainOnlyWhereItHoldsNothingAtAll) {
  const struct {
    const char* sql;  // that made the Sent folder's data.mdb, or nothing for a file of another engine
    bool made, takes_mail;
  } cases[] = {
      {"", true, true},
      {"PRAGMA user_version = 7", true, true},
      {"CREATE TABLE Notes (Text TEXT)", false, false},
      {"CREATE TABLE Message (ID INTEGER PRIMARY KEY NOT NULL, Text TEXT, Html TEXT, Headers TEXT);"
       "INSERT INTO Message (ID, Text) VALUES (5, 'mail')",
       false, true},
      {nullptr, false, false},
  };
  for (const auto& [sql, made, takes_mail] : cases) {
    const test::Mailbox box;
    const platform::Path data = box / "Email/2/data.mdb";
    std::filesystem::remove(data);
    if (sql) {
      sqlite3* connection = nullptr;
      ASSERT_EQ(sqlite3_open(data.c_str(), &connection), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(connection);
    } else {
      box.Write("Email/2/data.mdb", QByteArray("\0\1\0\0Another engine", 18) + QByteArray(4096, 'x'));
    }
    const std::string name = sql ? sql : "another engine's";
    const QByteArray before = box.Scratch::Read("Email/2/data.mdb");
    EXPECT_TRUE(Ok(box.store.InitEmail())) << name;
    EXPECT_EQ(box.Scratch::Read("Email/2/data.mdb") != before, made) << name;
    EXPECT_EQ(bool(box.store.Add(kSent, {Sample("new")}, {})), takes_mail) << name;
    const auto read = [&](MessageId id) { return box.store.Read(kSent, id, MailStore::Content::Whole).ValueOr({}); };
    EXPECT_EQ(IsWhole(read(1)), takes_mail) << name;
    EXPECT_EQ(read(5).text, takes_mail && !made ? "mail" : "") << name;
  }
}

// A super-journal goes only where SQLite's name for one is given to a regular file beside one of the folder's own
// databases, and none of the journals that it lists is there any more.
TEST(MailStore, AStartRemovesOnlySuperJournalsOfItsOwnDatabasesThatNoJournalNeeds) {
  const test::Mailbox box;
  const QByteArray gone = QByteArray::fromStdString((box / "Email/2/data.mdb-journal").native()) + '\0';
  const QByteArray there = QByteArray::fromStdString(box.Write("elsewhere-journal", "needed").native()) + '\0';
  const struct {
    const char* name;
    QByteArray journals;
    bool removed;
  } cases[] = {
      {"index.mdb-mj0A1B2C9D3", gone, true},          {"data.mdb-mjFFFFFF900", gone + gone, true},
      {"index.mdb-mj0A1B2C9D4", gone + there, false}, {"index.mdb-mj0A1B2C8D3", gone, false},
      {"index.mdb-mj0a1b2c9d3", gone, false},         {"index.mdb-mj0A1B2C9D33", gone, false},
      {"notes.txt-mj0A1B2C9D3", gone, false},         {"index.mdb.mj0A1B2C9D3", gone, false},
  };
  for (const auto& [name, journals, removed] : cases) box.Write("Email/0/" + std::string(name), journals);
  std::filesystem::create_directory(box / "Email/0/index.mdb-mj0A1B2C9D5");
  std::filesystem::create_symlink(box / "Email/0/index.mdb-mj0A1B2C9D3", box / "Email/0/index.mdb-mj0A1B2C9D6");
  EXPECT_TRUE(Ok(box.store.InitEmail()));
  for (const auto& [name, journals, removed] : cases) {
    EXPECT_EQ(box.Scratch::Read("Email/0/" + std::string(name)), removed ? "(missing)" : journals) << name;
  }
  EXPECT_TRUE(platform::IsFolder(box / "Email/0/index.mdb-mj0A1B2C9D5"));
  EXPECT_TRUE(std::filesystem::is_symlink(box / "Email/0/index.mdb-mj0A1B2C9D6"));
  EXPECT_EQ(box.Scratch::Read("elsewhere-journal"), "needed");
}

TEST(MailStore, DISABLED_ChildDeletesAFolder) {
  const MailStore store(platform::SuitePath(test::KilledFolder().parent_path()));
  ASSERT_TRUE(Ok(store.DeleteMailFolder("Old")));
}

TEST(MailStore, AFolderDeletedWithAKillAtAnyStepIsThereWholeOrGone) {
  const test::Mailbox box;
  const platform::Path email = box / "Email";
  std::set<bool> outcomes;
  test::KilledAtEachStep(
      "MailStore.DISABLED_ChildDeletesAFolder", email,
      [&] {
        if (!platform::IsFolder(email / "Old")) {
          ASSERT_TRUE(Ok(box.store.NewMailFolder("Old")));
          box.Add("Old", Sample("kept"));
        }
      },
      [&](int step, const std::string& call) {
        EXPECT_TRUE(Ok(box.store.InitEmail()));
        const bool kept = std::ranges::count(box.store.Folders(), "Old") == 1;
        EXPECT_TRUE(!kept || IsWhole(box.Read("Old", box.store.LoadMessageList("Old")->Id(0)))) << step << call;
        EXPECT_EQ(test::HiddenFiles(email), std::vector<std::string>()) << step << call;
        outcomes.insert(kept);
      });
  EXPECT_EQ(outcomes.size(), 2);
  ASSERT_TRUE(Ok(box.store.NewMailFolder("Mine")));
  box.Write("Email/Mine/notes.txt", "mine");
  EXPECT_EQ(box.store.DeleteMailFolder("Mine").Failure().code, ENOTEMPTY);
  EXPECT_EQ(box.Scratch::Read("Email/Mine/notes.txt"), "mine");
}

TEST(MailStore, AStartActsOnNothingThatTheMailFolderHoldsAndEmptiesNoFolderThatEmailTempLeadsTo) {
  const test::Mailbox box;
  test::Planted planted(box / "VICTIM");
  planted.In(box / "Email");
  box.Write("Theirs/sub/keep.txt", "keep");
  box.Write("Theirs/top.txt", "top");
  std::filesystem::remove_all(box / "EmailTemp");
  std::filesystem::create_directory_symlink(box / "Theirs", box / "EmailTemp");
  EXPECT_TRUE(Ok(box.store.InitEmail()));
  EXPECT_TRUE(planted.Untouched());
  EXPECT_EQ(test::Tree(box / "Theirs"),
            (std::map<std::string, QByteArray>{{"sub", "(folder)"}, {"sub/keep.txt", "keep"}, {"top.txt", "top"}}));
  EXPECT_EQ(std::filesystem::status(box / "Theirs").permissions() & std::filesystem::perms::group_all,
            std::filesystem::perms::group_read | std::filesystem::perms::group_exec);

  // Its own folder is emptied, and a link in it goes without what it leads to.
  std::filesystem::remove(box / "EmailTemp");
  box.Write("EmailTemp/att1.att", "left by a forward");
  box.Write("EmailTemp/inner/att2.att", "left by a forward");
  std::filesystem::create_directory_symlink(box / "Theirs", box / "EmailTemp/inner/link");
  box.store.EmptyEmailTemp();
  EXPECT_EQ(test::Tree(box / "EmailTemp"), (std::map<std::string, QByteArray>{}));
  EXPECT_EQ(test::Tree(box / "Theirs").size(), 3);
}

TEST(MailStore, RebuildsALostIndexAboveTheOldNumbersAndSparesAForeignFile) {
  const test::Mailbox box;
  box.Add(kInbox, Sample("lost"));
  box.Write("Email/0/index.mdb", "");
  const QByteArray foreign = QByteArray("\0\1\0\0Another engine", 18) + QByteArray(4096, 'x');
  box.Write("Email/2/data.mdb", foreign);
  EXPECT_TRUE(Ok(box.store.InitEmail()));

  box.Add(kInbox, {.summary = {.subject = "next"}});
  EXPECT_EQ(box.store.LoadMessageList(kInbox)->Id(0), 2);
  const Result<void> moved = box.store.MoveMessages(kInbox, kSent, {2});
  ASSERT_FALSE(moved);
  EXPECT_TRUE(moved.Failure().message.contains("data.mdb: made by another database engine"));
  EXPECT_EQ(box.Scratch::Read("Email/2/data.mdb"), foreign);
  EXPECT_EQ(box.Subjects(kInbox), "next");
}

TEST(MailStore, AFolderNameNeitherLeavesTheMailFolderNorReplacesAnything) {
  const test::Mailbox box;
  EXPECT_TRUE(Ok(box.store.NewMailFolder("Work")));
  std::filesystem::create_directory(box / "Email/Empty");
  for (const char* name : {"../x", "a\\b", ".", "..", "0", "accounts.ini", " "}) {
    EXPECT_FALSE(box.store.NewMailFolder(name)) << name;
    EXPECT_FALSE(box.store.RenameMailFolder("Work", name)) << name;
  }
  EXPECT_FALSE(box.store.RenameMailFolder("Work", "Empty"));
  EXPECT_EQ(box.store.Folders(), (std::vector<QString>{"0", "1", "2", "3", "Empty", "Work"}));
}

TEST(Accounts, AreSavedAsCodesWithoutStaleKeysAndReadUpToAGap) {
  const test::Scratch folder;
  const auto file = folder.Write("accounts.ini", "[Email]\r\n0=120\r\n1=\r\n3=120\r\n");
  Accounts accounts = LoadAccounts(file).Take();
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].Value(MailAccountRecord::DisplayName), "");

  accounts = {MailAccountRecord::Named("Home", true)};
  accounts[0].SetValue(MailAccountRecord::User, "");
  EXPECT_TRUE(Ok(SaveAccounts(file, accounts)));
  EXPECT_EQ(folder.Read("accounts.ini").trimmed(), "[Email]\r\n0=042032072111109101124124124124048124048124124124124");
}

TEST(MailStore, GivesWhatItsTidyingFoundForTheUserToKnow) {
  const test::Mailbox box;
  const platform::Path file = box.store.AccountFile();
  box.Write(file, "old\r\n");
  test::SaveOverAChangeCutShort(file, "mine\r\n");
  QStringList notes;
  ASSERT_TRUE(Ok(box.store.InitEmail(&notes)));
  test::ExpectToldOfTheOldFile(notes, file);
}

// The name box holds the surname, and the first name comes before it. A quotation mark would end the quoted name.
TEST(Recipients, AreThoseWithNameAndAddressUnderTheWholeNameInOrderOfSurnameFirstNameAndAddress) {
  const test::Scratch folder;
  int number = 0;
  const std::tuple<const char*, const char*, const char*> addresses[] = {
      {"bob", "", "b@x"},        {"Ann", "", "z@x"}, {"Ann", "", "a@x"},     {"Carl", "", ""},
      {"Groß", "Jürgen", "j@x"}, {"", "Eve", "e@x"}, {"Ann", "Mary", "m@x"}, {"Zed\"", "\"Al", "q@x"}};
  for (const auto& [name, first_name, address] : addresses) {
    folder.Write(std::to_string(number++), QByteArray(name) + '\n' + first_name + QByteArray(13, '\n') + address);
  }
  folder.Write("short", "Dan\n");
  EXPECT_EQ(AddressBookRecipients(folder.Folder()).join(','),
            R"("Ann" <a@x>,"Ann" <z@x>,"Mary Ann" <m@x>,"bob" <b@x>,"Jürgen Groß" <j@x>,"Al Zed" <q@x>)");
  EXPECT_TRUE(AddressBookRecipients(folder / "missing").isEmpty());
}

}  // namespace
}  // namespace mail
