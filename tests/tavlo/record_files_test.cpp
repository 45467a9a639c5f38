#include "fixture.h"
#include "tavlo/records/address_book.h"
#include "tavlo/records/address_csv.h"
#include "tavlo/records/agenda_store.h"
#include "tavlo/records/text_records.h"

namespace records {
namespace {

using test::Ok;
using Kind = DataFolders::Kind;
using Contents = test::Organiser::Contents;

const QDateTime kNow(QDate(2006, 9, 8), QTime(14, 5, 59));

QStringList Texts(const ListedRecords& listed) {
  QStringList texts;
  for (const ListedRecord& record : listed) texts += record.text;
  return texts;
}

TEST(DataFolders, FollowTheUsersChoiceButNeverToTheRoot) {
  const test::Organiser organiser;
  const QByteArray folder = organiser.Folder().c_str();
  EXPECT_TRUE(organiser.Read("Tavlo/directories.ini").contains("Todo=" + folder + "\\Tavlo\\Todo\r\n"));
  organiser.Write("Tavlo/directories.ini", "[TAVLO]\nNotes=\nTodo=" + folder + "/elsewhere\n");
  ASSERT_TRUE(Ok(organiser.folders.Create()));
  EXPECT_TRUE(organiser.Read("Tavlo/directories.ini").contains("Notes=\n"));
  EXPECT_EQ(organiser.folders.Folder(Kind::Notes), organiser / "Tavlo/Notes");
  EXPECT_EQ(organiser.folders.Folder(Kind::Todo), organiser / "elsewhere");
  EXPECT_TRUE(TodoList(organiser / "elsewhere").empty());
  EXPECT_FALSE(TodoSave(organiser / "elsewhere", {}, kNow, {}));
}

TEST(DataFolders, TakeTheDefaultsOfTheSuiteFolderTheyWereCopiedFromAsTheirOwn) {
  const test::Scratch scratch;
  const DataFolders folders{platform::SuitePath(scratch / "daverize")};
  ASSERT_TRUE(Ok(folders.Create()));
  const platform::Path own = scratch / "daverize/Tavlo/Notes";
  const std::pair<QByteArray, platform::Path> cases[] = {
      {"/home/ann/.local/share/daverize\\Tavlo\\Notes", own},
      {"C:\\Program Files\\DAVERIZE\\tavlo\\notes\\", own},
      {"Tavlo/Notes", own},
      {"/home/ann/.local/share/daverize/Tavlo/Todo", "/home/ann/.local/share/daverize/Tavlo/Todo"},
      {"/home/ann/Tavlo/Notes", "/home/ann/Tavlo/Notes"},
      {"/home/ann/daverize/Notes", "/home/ann/daverize/Notes"},
  };
  for (const auto& [value, folder] : cases) {
    scratch.Write("daverize/Tavlo/directories.ini", "[TAVLO]\r\nNotes=" + value + "\r\n");
    EXPECT_EQ(folders.Folder(Kind::Notes), folder) << value.data();
  }
}

TEST(DataFolders, AStartActsOnNothingThatTheFoldersItTidiesHold) {
  const test::Organiser organiser;
  organiser.Write("Tavlo/directories.ini", "[TAVLO]\nTodo=" + QByteArray(organiser.Folder().c_str()) + "/elsewhere\n");
  test::Planted planted(organiser / "VICTIM");
  for (const char* folder : {"Tavlo", "Tavlo/Addressbook", "Tavlo/Logbook", "Tavlo/Notes", "Tavlo/Todo", "elsewhere"}) {
    planted.In(organiser / folder);
  }
  ASSERT_TRUE(Ok(organiser.folders.Create()));
  EXPECT_TRUE(planted.Untouched());
}

TEST(DataFolders, GiveWhatTheirTidyingFoundForTheUserToKnow) {
  const test::Organiser organiser;
  for (const platform::Path& file :
       {organiser / "Tavlo/agenda.ini", organiser.folders.DefaultFolder(Kind::Notes) / "a.txt"}) {
    organiser.Write(file, "old\r\n");
    test::SaveOverAChangeCutShort(file, "mine\r\n");
    QStringList notes;
    ASSERT_TRUE(Ok(organiser.folders.Create(&notes)));
    EXPECT_EQ(organiser.Read(file), "mine\r\n");
    test::ExpectToldOfTheOldFile(notes, file);
  }
}

TEST(TextRecords, TakeTheNextFreeSecondAndKeepTheirOwnFile) {
  const test::Organiser organiser;
  const platform::Path folder = organiser / "Tavlo/Notes";
  ASSERT_TRUE(Ok(NoteSave(folder, {}, kNow, {})));
  ASSERT_TRUE(Ok(NoteSave(folder, {}, kNow, {"pasted\ntitle", "caf\u00e9\nau lait"})));
  ASSERT_TRUE(Ok(LogbookSave(folder, organiser.Write("Tavlo/Notes/diary.txt", "old"), kNow, "new")));
  EXPECT_EQ(organiser.Files("Tavlo/Notes"), (Contents{{"20060908140559.not", "New Note\r\n---\r\n"},
                                                      {"20060908140600.not", "pasted title\r\ncaf\xE9\r\nau lait\r\n"},
                                                      {"diary.txt", "new\r\n"}}));
}

TEST(TextRecords, AreListedInTheirOrderWhateverTheFilesHold) {
  const test::Scratch scratch;
  const Contents files = {
      {"1", "1\r\napple\r\n"}, {"2", "0\r\nZebra\r\nwo\r\nrk"}, {"3", "0\nb\1ee\n"}, {"4", "0"}, {"5", ""}};
  for (const auto& [name, bytes] : files) scratch.Write(name, bytes);
  std::filesystem::create_symlink("nowhere", scratch / "6");
  EXPECT_EQ(Texts(TodoList(scratch.Folder())),
            (QStringList{"TODO  ", "TODO  b\1ee", "TODO  Zebra", "DONE  ", "DONE  apple"}));
  EXPECT_EQ(Texts(OpenTodoItems(scratch.Folder())), (QStringList{"", "b\1ee", "Zebra"}));
  EXPECT_EQ(Texts(LogbookList(scratch.Folder(), "")), (QStringList{"", "0", "0", "0", "1"}));
  const ListedRecords found = LogbookList(scratch.Folder(), "WORK");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(*ReadLogbookEntry(found[0].file), "0\nZebra\nwo\nrk\n");
  EXPECT_EQ(AddressReadRecord(scratch / "4")->fields[0], "0");
}

TEST(AddressBook, SwapsTheLastLinesAndNumbersAboveTheHighest) {
  const test::Scratch scratch;
  scratch.Write("5.dat", "");
  scratch.Write("readme.txt", "");
  AddressRecord record{.memo = "a\nb"};
  for (int box = 0; box < kAddressBoxes; ++box) record.fields[box] = QString::number(box + 1);
  ASSERT_TRUE(Ok(AddressSave(scratch.Folder(), {}, record)));
  EXPECT_EQ(scratch.Read("6.dat"),
            QByteArray("1 2 3 4 5 6 7 8 9 10 11 12 15 16 13 14 097013010098 ").replace(' ', "\r\n"));
  EXPECT_EQ(AddressReadRecord(scratch / "6.dat")->fields, record.fields);
}

TEST(AddressCsv, CutsHeaderAndRowsAlikeAndComesBackFromAnExport) {
  const test::Organiser organiser;
  const platform::Path folder = organiser.folders.AddressFolder();
  const auto table =
      ReadCsv(organiser.Write("in.csv", "\"Last, first\",Town\r\n\"b,\"\"c\",x;y\r\n  \r\n,\r\n\"\nAnn"));
  ASSERT_TRUE(Ok(table));
  EXPECT_EQ(table->header, (QStringList{"Last, first", "Town"}));
  ImportMapping mapping;
  mapping.fill(-1);
  mapping[0] = 0;
  mapping[12] = mapping[16] = 1;
  ASSERT_TRUE(Ok(AddAddresses(folder, MapRows(*table, mapping))));
  ASSERT_TRUE(Ok(ExportAddresses(folder, "a;b", organiser / "out.csv")));
  EXPECT_EQ(organiser.Read("out.csv"),
            "a;b\r\n\";;;;;;;;;;;;;;;;\r\nAnn;;;;;;;;;;;;;;;;\r\nb,\"\"c;;;;;;;;;;;;\"x;y\";;;;\"x;y\"\r\n");
  EXPECT_EQ(ReadCsv(organiser / "out.csv")->rows.back().back(), "x;y");

  EXPECT_FALSE(ReadCsv(organiser.Write("empty.csv", "")));
  std::filesystem::create_symlink("nowhere", folder / "9.dat");
  EXPECT_FALSE(ExportAddresses(folder, "", organiser / "out.csv"));
}

std::vector<AddressRecord> ThreeAddresses() {
  std::vector<AddressRecord> addresses(3);
  for (int at = 0; at < 3; ++at) addresses[at].fields[0] = QString("Person %1").arg(at);
  return addresses;
}

TEST(AddressCsv, DISABLED_Child) { ASSERT_TRUE(Ok(AddAddresses(test::KilledFolder(), ThreeAddresses()))); }

TEST(AddressCsv, AnImportKilledAtAnyStepBringsAllOrNoneAtTheNextStart) {
  const test::Organiser organiser;
  const platform::Path folder = organiser.folders.AddressFolder();
  std::set<qsizetype> counts;
  test::KilledAtEachStep(
      "AddressCsv.DISABLED_Child", folder,
      [&] {
        std::filesystem::remove_all(folder);
        EXPECT_TRUE(Ok(organiser.folders.Create()));
      },
      [&](int step, const std::string& call) {
        ASSERT_TRUE(Ok(organiser.folders.Create()));
        const qsizetype count = AddressList(folder).size();
        EXPECT_TRUE(count == 0 || count == 3) << step << call;
        EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>()) << step << call;
        counts.insert(count);
      });
  EXPECT_EQ(counts.size(), 2);
}

TEST(Agenda, DISABLED_Child) {
  AgendaStore store(platform::SuitePath(test::KilledFolder()) / "agenda.ini");
  ASSERT_TRUE(Ok(store.AgendaSave(test::Fields("20061225|20061225|Visit|0|0|0|0|0|0|0|0|0|"), {})));
}

TEST(Agenda, ASaveKilledAtAnyStepLeavesTheOldOrTheNewAgendaAndNothingHiddenAtTheNextStart) {
  const test::Organiser organiser;
  const platform::Path root = organiser / "Tavlo";
  std::set<std::size_t> counts;
  test::KilledAtEachStep(
      "Agenda.DISABLED_Child", root, [&] { std::filesystem::remove(root / "agenda.ini"); },
      [&](int step, const std::string& call) {
        ASSERT_TRUE(Ok(organiser.folders.Create()));
        const std::size_t count = AgendaStore(organiser.folders.AgendaFile()).AgendaLoad().size();
        EXPECT_LE(count, 1) << step << call;
        EXPECT_EQ(test::HiddenFiles(root), std::vector<std::string>()) << step << call;
        counts.insert(count);
      });
  EXPECT_EQ(counts.size(), 2);
}

}  // namespace
}  // namespace records
