#include "science/folder.h"
#include "science/item_changes.h"
#include "science/item_index.h"
#include "science/start_mode.h"

namespace science {
namespace {

using test::Ok;
using test::Scratch;

QString Texts(const Index& index) {
  Paths files;
  for (const IndexEntry& entry : index) files.push_back(entry.text_file);
  return Names(files);
}

TEST(StartMode, FollowsTheNameAndTheCommandLine) {
  const std::tuple<const char*, const char*, StartMode> cases[] = {
      {"/opt/a.b/daverize-Science", "/S", StartMode::Database}, {"daverize-saver", "develop", StartMode::Database},
      {"daverize-saver", "Develop", StartMode::Nothing},        {"daverize-saver", "/p 12", StartMode::Nothing},
      {"science/daverize-saver", "/s", StartMode::Saver},       {"daverize-saver", "/C:12", StartMode::SaverSettings}};
  for (const auto& [program, line, mode] : cases) EXPECT_EQ(ChooseStartMode(program, line), mode) << program << line;
}

TEST(CheckCategoryName, TakesOnePlainNameInsideTheDatabaseAndRefusesEveryWayOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"Places", nullptr},
      {"Sci-Fi & more..", nullptr},
      {"Time: 10", nullptr},
      {"..\\..\\applications", "holds a slash"},
      {"../x", "holds a slash"},
      {"/etc", "holds a slash"},
      {"\\\\server\\share", "holds a slash"},
      {"C:", "names a drive"},
      {"c:secret", "names a drive"},
      {"..", "names a folder that is no category"},
      {".", "names a folder that is no category"},
      {"", "has no name"},
      {"tab\there", "holds a control character"},
      {"line\nbreak", "holds a control character"},
      {".saving-1-2", "has a name that the suite keeps for its own files"},
      {"Recovered 3.jpg", "has a name that the suite keeps for its own files"},
  };
  for (const auto& [name, refusal] : cases) {
    const Result<void> checked = CheckCategoryName(name);
    EXPECT_EQ(checked ? QString() : checked.Failure().message.section("\" ", 1), refusal ? refusal : "") << name;
  }
}

// A database restored from elsewhere keeps its links; the items behind one stay readable.
TEST(HoldCategory, NoItemIsMadeSavedOrDeletedThroughALinkInThePlaceOfTheCategoryOrOfTheDatabase) {
  for (const char* link : {"database/Places", "database"}) {
    const Scratch suite;
    const Files theirs = {{"Places/Mars.txt", "The red planet\r\n"}, {"Places/Mars.jpg", "red"}};
    for (const auto& [name, bytes] : theirs) suite.Write("theirs/" + name, bytes);
    std::filesystem::create_directories((suite / link).parent_path());
    std::filesystem::create_directory_symlink(suite / (link == std::string("database") ? "theirs" : "theirs/Places"),
                                              suite / link);
    const Path places = suite / "database/Places";
    EXPECT_EQ(Texts(*LoadCategoryIndex(places)), "Mars.txt");

    const QString refusal = platform::PathText(suite / link) + " is a link, and nothing is written where it leads.";
    const Result<void> attempts[] = {
        NewDraft(places, "Moon"),
        SaveItem({places / "Mars.txt", "new", places / "Mars.wav", {places / "Mars.jpg"}}),
        SaveItem({places / "Moon.txt", "new", places / "Moon.wav", {}}),
        DeleteItem(places / "Mars.txt"),
    };
    for (const Result<void>& attempt : attempts) {
      EXPECT_EQ(attempt ? QString() : attempt.Failure().message, refusal) << link;
    }
    EXPECT_EQ(Contents(suite / "theirs"), theirs) << link;
  }
}

TEST(Item, HasTheFilesThatCarryItsNameInFolderOrder) {
  const Scratch folder;
  for (const char* name : {"M[a]rs-00000002.avi", "m[a]rs-00000001.GIF", "M[a]rs.jpg", "M[a]rs-Moons.png", "M[a]rs.doc",
                           "M[a]rsh.jpg", "Mars.jpg", "M[a]rs-big", "M[a]rs-2.wav", "M[a]rs.WAV", "M[a]rs.old.wav"}) {
    folder.Write(name, "x");
  }
  const Item item = ReadItem(folder.Write("M[a]rs.old.txt", "caf\xE9\rb\nc\r\nd"));
  EXPECT_EQ(item.text, "café\r\nb\nc\r\nd\r\n");
  EXPECT_EQ(Names(item.media), "M[a]rs.jpg m[a]rs-00000001.GIF M[a]rs-00000002.avi M[a]rs-Moons.png");
  EXPECT_EQ(Names(item.sounds), "M[a]rs.WAV M[a]rs-2.wav");
}

TEST(Item, TakesEveryNameOfJpegAsAPictureInAnyCase) {
  const std::pair<const char*, MediaKind> cases[] = {
      {"a.jpg", MediaKind::Picture}, {"a.JPEG", MediaKind::Picture}, {"a.b.Jpe", MediaKind::Picture},
      {"a.gif", MediaKind::Picture}, {"a.MPEG", MediaKind::Film},    {"a.png", MediaKind::None},
      {"a.jpgx", MediaKind::None},   {"jpeg", MediaKind::None},      {"a.", MediaKind::None}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(KindOf(Path(name)), kind) << name;
}

TEST(SaveItem, GivesACopyOfAJpeANameThatCountsToTheItem) {
  const Scratch elsewhere;
  const Scratch folder;
  Draft draft = *NewDraft(folder.Folder(), "Sun");
  for (const char* name : {"a.jpeg", "b.JPE", "c.jpe", "d.Jpg"}) draft.media.push_back(elsewhere.Write(name, name));
  ASSERT_TRUE(Ok(SaveItem(draft)));
  EXPECT_EQ(Names(ReadItem(draft.text_file).media), "Sun.jpeg Sun-00000001.JPG Sun-00000002.jpg Sun-00000003.Jpg");
}

TEST(Index, IsInOrderOfTextSkipsWhatCannotBeReadAndFindsAllWords) {
  const Scratch folder;
  Fill(folder, {{"1/b.txt", "Venus, no moon"},
                {"1/c.TXT", "mars\r\nhas a MOON or two"},
                {"1/d.txt", ""},
                {"2/e.txt", "\xC9toile a b c d e f g h i j k"}});
  std::filesystem::create_symlink("gone", folder / "1/a.txt");
  EXPECT_EQ(Texts(*LoadCategoryIndex(folder / "1")), "d.txt c.TXT b.txt");
  EXPECT_FALSE(LoadCategoryIndex(folder / "missing"));

  const std::pair<const char*, const char*> cases[] = {{"Moon", "c.TXT b.txt"},
                                                       {"moo  MARS ", "c.TXT"},
                                                       {"venus,", ""},
                                                       {"éTOILE a b c d e f g h i j k", "e.txt"},
                                                       {"a b c d e f g h i j z", ""},
                                                       {" ", "c.TXT b.txt e.txt"}};
  for (const auto& [query, found] : cases) {
    EXPECT_EQ(Texts(SearchWords({folder / "1", folder / "missing", folder / "2"}, query, [](int) {})), found) << query;
  }
}

TEST(SaveItem, LeavesTheFolderAsItWasWhenAnyStepFails) {
  const Scratch elsewhere;
  // A folder in a file's place stops even the superuser.
  for (const char* obstacle : {"Rose.gif", "Rose-00000001.jpg", "Rose-00000002.bmp", "Rose.txt"}) {
    const Scratch folder;
    const Files before = {{"Rose.jpg", "a"}, {"Rose-00000001.gif", "b"}, {"Rose.wav", "old"}};
    Fill(folder, before);
    std::filesystem::create_directory(folder / obstacle);
    const Paths media = {folder / "Rose-00000001.gif", folder / "Rose.jpg", elsewhere.Write("c.bmp", "c")};
    EXPECT_FALSE(SaveItem({folder / "Rose.txt", "text", elsewhere.Write("new.wav", "new"), media})) << obstacle;
    EXPECT_EQ(Contents(folder.Folder()), before) << obstacle;
  }
}

const Files kOldRose = {{"Rose.txt", "old\r\n"}, {"Rose.jpg", "a"}, {"Rose-00000001.gif", "b"}, {"Rose.wav", "old"}};

// Order changed, text changed, a picture added from elsewhere, one deleted from the list and a new sound.
TEST(SaveItem, DISABLED_Child) {
  const Path folder = test::KilledFolder() / "Flowers";
  const Path elsewhere = test::KilledFolder().parent_path();
  const Paths media = {folder / "Rose-00000001.gif", elsewhere / "c.bmp"};
  ASSERT_TRUE(Ok(SaveItem({folder / "Rose.txt", "new", elsewhere / "new.wav", media})));
}

// A save of an item's text that dies once the new text has taken the place of the old.
TEST(LoadCategoryIndex, DISABLED_Child) { test::DieOnceReplaced(test::KilledFolder() / "Mars.txt"); }

// Where the user saved a text of their own since, the old one is kept beside it, and the listing tells where, once.
TEST(LoadCategoryIndex, GivesWhatItsTidyingFoundForTheUserToKnow) {
  const Scratch scratch;
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString((scratch / "state").native()));
  const Path places = scratch / "database/Places";
  scratch.Write("database/Places/Mars.txt", "old\r\n");
  test::SaveOverAChangeCutShort(places / "Mars.txt", "mine\r\n");

  QStringList notes;
  ASSERT_TRUE(LoadCategoryIndex(places, &notes));
  EXPECT_EQ(scratch.Read("database/Places/Mars.txt"), "mine\r\n");
  test::ExpectToldOfTheOldFile(notes, places / "Mars.txt");
  QStringList again;
  ASSERT_TRUE(LoadCategoryIndex(places, &again));
  EXPECT_EQ(again, QStringList());
  qunsetenv("XDG_STATE_HOME");
}

TEST(DeleteItem, DISABLED_Child) { ASSERT_TRUE(Ok(DeleteItem(test::KilledFolder() / "Flowers/Rose.txt"))); }

TEST(SaveItem, KilledAtAnyStepLeavesTheOldOrTheNewItemAtTheNextListing) {
  const Scratch scratch;
  Fill(scratch, {{"c.bmp", "c"}, {"new.wav", "new"}});
  const Path database = scratch / "database";
  const Files saved = {
      {"Rose.txt", "new\r\n"}, {"Rose.gif", "b"}, {"Rose-00000001.bmp", "c"}, {"Rose.jpg", "a"}, {"Rose.wav", "new"}};
  for (const auto& [child, after] : {std::pair("SaveItem.DISABLED_Child", saved), {"DeleteItem.DISABLED_Child", {}}}) {
    test::KilledAtEachStep(
        child, database,
        [&] {
          std::filesystem::remove_all(database);
          Fill(scratch, {});
          for (const auto& [name, bytes] : kOldRose) scratch.Write("database/Flowers" / Path(name), bytes);
        },
        [&](int step, const std::string& call) {
          EXPECT_TRUE(LoadCategoryIndex(database / "Flowers"));
          const Files now = Contents(database / "Flowers");
          EXPECT_TRUE(now == kOldRose || now == after)
              << child << ' ' << step << ": " << call << testing::PrintToString(now);
        });
  }
}

// Earlier versions kept their records and hidden files beside the items: whatever they left is now like any file that
// the suite did not make, and stays as it is.
TEST(Index, LeavesHiddenFilesThatNoRecordOfTheSuitesClaims) {
  const Scratch folder;
  const Files before = {
      {".moving-77", "BM picture"},   {".moving-78", "RIFF\1\1\1\1WAVEfmt "},  {".moving-5-1", "no record owns this"},
      {".saving-6", "a dead save's"}, {".changes-5", "drop Mars.txt\ndone\n"}, {"Mars.txt", "Mars"}};
  Fill(folder, before);
  ASSERT_TRUE(LoadCategoryIndex(folder.Folder()));
  EXPECT_EQ(Contents(folder.Folder()), before);
}

TEST(Index, ActsOnNothingThatACategoryHolds) {
  const Scratch scratch;
  test::Planted planted(scratch / "VICTIM");
  planted.In(scratch / "database/Evil");
  ASSERT_TRUE(LoadCategoryIndex(scratch / "database/Evil"));
  EXPECT_TRUE(planted.Untouched());
}

TEST(SaveItem, OnAFullDiskFailsAndLeavesTheOldItemWithNothingHidden) {
  const Scratch scratch;
  const Path picture = scratch.Write("c.bmp", QByteArray(256 * 1024, 'c'));
  test::WithOwnMounts([&] {
    const Path folder = test::MountSmallVolume(scratch / "full", "1m");
    for (const auto& [name, bytes] : kOldRose) scratch.Write("full" / Path(name), bytes);
    test::FillDisk(folder);
    Files before = Contents(folder);
    for (const Paths& media : {Paths{folder / "Rose-00000001.gif", folder / "Rose.jpg"}, Paths{picture}}) {
      const Result<void> saved = SaveItem({folder / "Rose.txt", "new", folder / "Rose.wav", media});
      EXPECT_EQ(saved.Failure().code, ENOSPC);
      EXPECT_TRUE(saved.Failure().message.startsWith("The disk is full. ")) << saved.Failure().message.toStdString();
      EXPECT_FALSE(saved.Failure().message.contains("/.")) << saved.Failure().message.toStdString();
      EXPECT_EQ(Contents(folder), before);
    }
    std::filesystem::remove(folder / "filler");
    EXPECT_TRUE(Ok(SaveItem({folder / "Rose.txt", "new", folder / "Rose.wav", {picture}})));
  });
}

TEST(Changes, KeepItemsApartThatShareTheNameBeforeTheDot) {
  const Scratch folder;
  const Files others = {{"St. Paul.txt", "p"}, {"St. Paul.jpg", "paul"}, {"St.jpg", "both"}};
  Fill(folder, others);
  Fill(folder, {{"St. Louis.txt", "l"}, {"St. Louis-00000004.jpg", "louis"}});
  Draft draft = DraftOf(ReadItem(folder / "St. Louis.txt"));
  draft.text = "new";
  ASSERT_TRUE(Ok(SaveItem(draft)));
  Files saved = others;
  saved.merge(Files{{"St. Louis.txt", "new\r\n"}, {"St. Louis.jpg", "louis"}});
  EXPECT_EQ(Contents(folder.Folder()), saved);
  ASSERT_TRUE(Ok(DeleteItem(draft.text_file)));
  EXPECT_EQ(Contents(folder.Folder()), others);
}

TEST(DeleteItem, TakesOnlyItsPlainAndNumberedFiles) {
  const Scratch folder;
  const Files others = {{"Mars-map.jpg", ""}, {"Mars-00000002.txt", ""}, {"Mars-00000002.jpg", ""}, {"Marsh.jpg", ""}};
  Fill(folder, others);
  Fill(folder, {{"Mars.txt", ""}, {"MARS.wav", ""}, {"Mars-00000001.avi", ""}});
  ASSERT_TRUE(Ok(DeleteItem(folder / "Mars.txt")));
  EXPECT_EQ(Contents(folder.Folder()), others);
}

}  // namespace
}  // namespace science
