#include <sys/resource.h>
#include <zip.h>

#include <QProcess>
#include <QRandomGenerator>

#include "platform/files/file_changes.h"
#include "science/folder.h"
#include "science/unzip.h"
#include "science/zip_files.h"

namespace science {
namespace {

using test::Ok;

// Every folder below, empty ones too.
std::set<std::string> Folders(const Path& folder) {
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) folders.insert(entry.path().lexically_relative(folder));
  }
  return folders;
}

class Zip : public testing::Test {
 protected:
  void Tool(const QString& command) const {
    QProcess tool;
    tool.setWorkingDirectory(platform::PathText(source_.Folder()));
    tool.startCommand(command.arg(platform::PathText(archive_)));
    ASSERT_TRUE(tool.waitForFinished() && tool.exitCode() == 0) << tool.readAllStandardError().toStdString();
  }

  // Names as they stand, which the zip tool would not take.
  void MakeArchive(const std::vector<std::pair<QByteArray, QByteArray>>& members) const {
    int code = 0;
    zip* archive = zip_open(archive_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(archive);
    for (const auto& [name, bytes] : members) {
      zip_source_t* content = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
      ASSERT_GE(zip_file_add(archive, name.constData(), content, 0), 0) << name.toStdString();
    }
    ASSERT_EQ(zip_close(archive), 0);
  }

  void Import(const QStringList& members, QList<Overwrite> answers = {}, QStringList passwords = {}) {
    const UnzipQuestions ask{[&](const QString&) { return answers.isEmpty() ? Overwrite::Yes : answers.takeFirst(); },
                             [&](bool) { return passwords.isEmpty() ? QString() : passwords.takeFirst(); }};
    EXPECT_TRUE(Ok(UnzipArchive(archive_, members, store_ / "category", ask, report_)));
  }

  test::Scratch source_, store_, place_;
  Path archive_ = place_ / "items.zip";
  QStringList lines_;
  Report report_ = [this](const QString& line) { lines_ << line; };
};

TEST_F(Zip, ExportAddsEveryFileOfTheChosenItemsAndUnzipReadsThem) {
  Files wanted = {{"Märs.txt", "new"}, {"märs.wav", ""}, {"Märs-月.txt", "moon"}};
  for (int number = 1; number <= 120; ++number) wanted["Märs-" + std::to_string(number) + ".jpg"] = "picture";
  Fill(store_, wanted);
  store_.Write("Märsh.txt", "");
  std::filesystem::create_symlink("gone", store_ / "Märs.gif");
  // A database restored with its links: the user's own file is no item's.
  std::filesystem::create_symlink(place_.Write("bashrc", "secret"), store_ / "Märs-key.txt");
  Fill(source_, {{"Märs.txt", "old"}, {"kept.txt", "kept"}});
  Tool("zip %1 Märs.txt kept.txt");

  const Paths files = *FilesToExport(store_.Folder(), {"Märs.txt", "Märs-月.txt"});
  ASSERT_TRUE(Ok(ZipFiles(archive_, files, report_)));
  EXPECT_EQ(lines_.filter("adding: ").size(), 123);
  EXPECT_EQ(lines_.filter("skipped: ").size(), 2);
  EXPECT_TRUE(lines_.contains("skipped: Märs-key.txt (a symbolic link)")) << lines_.join('\n').toStdString();
  EXPECT_TRUE(lines_.contains(QString("123 of %1 files written to ").arg(files.size()) + platform::PathText(archive_)));
  Tool("unzip -q %1 -d out");
  wanted["kept.txt"] = "kept";
  EXPECT_EQ(Contents(source_ / "out"), wanted);

  EXPECT_FALSE(ZipFiles(place_ / "missing/items.zip", files, report_));
  EXPECT_FALSE(ZipFiles(place_.Write("letter.zip", "no archive"), files, report_));
  EXPECT_EQ(place_.Read("letter.zip"), "no archive");
}

TEST_F(Zip, ANameWithAControlCharacterIsListedAsItWasExported) {
  const QString name =
      "tab\t"
      "bell\x07.txt";
  const Path file = store_.Write(name.toStdString(), "x");
  ASSERT_TRUE(Ok(ZipFiles(archive_, {file}, report_)));
  EXPECT_EQ(ListMembers(archive_).ValueOr({}), QStringList(name));
}

TEST_F(Zip, ImportOverwritesOnlyWhenToldTo) {
  Fill(source_, {{"a", "new"}, {"b", "new"}, {"c", "new"}, {"d", "new"}, {"e", "new"}});
  Tool("zip %1 a b c d e");
  Fill(store_, {{"category/A", "old"}, {"category/b", "old"}, {"category/c", "old"}, {"category/d", "old"}});
  Import(*ListMembers(archive_), {Overwrite::Yes, Overwrite::No, Overwrite::NoneOfTheRest});
  EXPECT_EQ(Contents(store_ / "category"),
            (Files{{"A", "new"}, {"b", "old"}, {"c", "old"}, {"d", "old"}, {"e", "new"}}));
}

// New files, some of them in new folders and one in an old folder, and one that takes an old file's place.
TEST(Unzip, DISABLED_Child) {
  const Path folder = test::KilledFolder();
  const UnzipQuestions ask{[](const QString&) { return Overwrite::Yes; }, [](bool) { return QString(); }};
  EXPECT_TRUE(Ok(UnzipArchive(folder.parent_path() / "items.zip", {"a", "b", "in/c", "in/deep/d", "old/e"}, folder, ask,
                              [](auto&) {})));
}

TEST_F(Zip, AnImportKilledAtAnyStepLeavesAllOldOrAllNew) {
  Fill(source_, {{"a", "new"}, {"b", "new"}, {"in/c", "new"}, {"in/deep/d", "new"}, {"old/e", "new"}});
  Tool("zip %1 a b in/c in/deep/d old/e");
  const Path category = place_ / "category";
  const Files before = {{"a", "old"}},
              after = {{"a", "new"}, {"b", "new"}, {"in/c", "new"}, {"in/deep/d", "new"}, {"old/e", "new"}};
  test::KilledAtEachStep(
      "Unzip.DISABLED_Child", category,
      [&] {
        std::filesystem::remove_all(category);
        place_.Write("category/a", "old");
        std::filesystem::create_directory(category / "old");
      },
      [&](int step, const std::string& call) {
        platform::TidyEverywhere();
        platform::TidyFolder(category);
        EXPECT_EQ(test::Records(), std::vector<std::string>()) << step << ": " << call;
        const Files now = Contents(category);
        EXPECT_TRUE(now == before || now == after) << step << ": " << call << testing::PrintToString(now);
        const std::set<std::string> folders_after = {"in", "in/deep", "old"}, folders_before = {"old"};
        EXPECT_EQ(Folders(category), now == after ? folders_after : folders_before) << step << ": " << call;
      });
}

// One more file into an archive that holds one.
TEST(ZipFiles, DISABLED_Child) {
  const Path folder = test::KilledFolder();
  EXPECT_TRUE(Ok(ZipFiles(folder / "Places.zip", {folder.parent_path() / "Venus.txt"}, [](auto&) {})));
}

TEST_F(Zip, AnExportKilledAtAnyStepLeavesTheOldOrTheNewArchiveAndNothingInSight) {
  const Path folder = place_ / "documents";
  source_.Write("Mars.txt", "red");
  place_.Write("Venus.txt", "veiled");
  Tool("zip %1 Mars.txt");
  const QByteArray old_archive = place_.Read("items.zip");
  const QStringList before = {"Mars.txt"}, after = {"Mars.txt", "Venus.txt"};
  test::KilledAtEachStep(
      "ZipFiles.DISABLED_Child", folder,
      [&] {
        std::filesystem::remove_all(folder);
        place_.Write("documents/Places.zip", old_archive);
      },
      [&](int step, const std::string& call) {
        std::vector<std::string> visible;
        for (const auto& entry : platform::ListFolder(folder).ValueOr({})) visible.push_back(entry.path.filename());
        EXPECT_EQ(visible, std::vector<std::string>{"Places.zip"}) << step << ": " << call;
        platform::TidyFolder(folder);
        EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>()) << step << ": " << call;
        const QStringList members = ListMembers(folder / "Places.zip").ValueOr({});
        EXPECT_TRUE(members == before || members == after) << step << ": " << call << members.join(' ').toStdString();
      });
}

TEST_F(Zip, AnExportOnAFullDiskFailsAndKeepsTheOldArchive) {
  source_.Write("Mars.txt", "red");
  Tool("zip %1 Mars.txt");
  QByteArray noise(2'000'000, '\0');
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
  const Path film = place_.Write("Venus.avi", noise);
  const QByteArray old_archive = place_.Read("items.zip");
  test::WithOwnMounts([&] {
    const Path folder = test::MountSmallVolume(place_ / "full", "1m");
    place_.Write("full/Places.zip", old_archive);
    const Result<void> exported = ZipFiles(folder / "Places.zip", {film}, report_);
    EXPECT_EQ(exported.Failure().code, ENOSPC);
    test::ExpectToldOfAFullDisk(exported.Failure().message, {platform::PathText(folder / "Places.zip")});
    EXPECT_EQ(place_.Read("full/Places.zip"), old_archive);
    EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>());
  });
}

// The disk is full from the start, or has room for the first members but not for the last.
TEST_F(Zip, AnImportOnAFullDiskFailsWholeAndLeavesNothingHidden) {
  Fill(source_, {{"a", QByteArray(300'000, 'a')}, {"b", "new"}, {"in/c", "new"}, {"z", QByteArray(2'000'000, 'z')}});
  Tool("zip %1 a b in/c z");
  const std::pair<QStringList, bool> cases[] = {{{"a", "b"}, true}, {{"b", "in/c", "z"}, false}};
  for (const auto& [members, filled] : cases) {
    test::WithOwnMounts([&] {
      const Path category = test::MountSmallVolume(place_ / "full", "1m");
      place_.Write("full/b", "old");
      if (filled) test::FillDisk(category);
      const UnzipQuestions ask{[](const QString&) { return Overwrite::Yes; }, [](bool) { return QString(); }};
      const Result<void> imported = UnzipArchive(archive_, members, category, ask, report_);
      ASSERT_FALSE(imported) << members.join(' ').toStdString();
      EXPECT_EQ(imported.Failure().code, ENOSPC);
      test::ExpectToldOfAFullDisk(imported.Failure().message, {"No file was imported"});
      std::filesystem::remove(category / "filler");
      EXPECT_EQ(Contents(category), (Files{{"b", "old"}}));
      EXPECT_EQ(Folders(category), std::set<std::string>());
    });
  }
}

TEST_F(Zip, AMemberWithANameThatTheSuiteKeepsIsRefusedAndNothingOfItLands) {
  const Path precious = place_.Write("precious.txt", "mine");
  const QByteArray record = "drop " + QByteArray(precious.c_str()) + "\ndone\n";
  const QByteArray reserved[] = {".saving-1",      ".moving-3-1",       ".moving-7",       ".changes-5151",
                                 "sub/.changes-5", ".moving-2-1/x.txt", "Recovered 7.dat", "line\nbreak.txt",
                                 "bell\a.txt",     "in\x7f/deep.txt"};
  std::vector<std::pair<QByteArray, QByteArray>> members = {{"kept.txt", "kept"}};
  for (const QByteArray& name : reserved) members.emplace_back(name, record);
  MakeArchive(members);

  Import(*ListMembers(archive_));
  platform::TidyFolder(store_ / "category");
  EXPECT_EQ(Contents(store_ / "category"), (Files{{"kept.txt", "kept"}}));
  EXPECT_EQ(Folders(store_ / "category"), std::set<std::string>());
  EXPECT_EQ(place_.Read("precious.txt"), "mine");
  const QStringList skipped = lines_.filter("skipped: ");
  EXPECT_EQ(skipped.size(), std::size(reserved)) << lines_.join('\n').toStdString();
  for (const QString& line : skipped) EXPECT_FALSE(line.contains('\n')) << line.toStdString();
  EXPECT_EQ(lines_.last(), QString("1 of %1 files imported").arg(std::size(reserved) + 1));
}

TEST_F(Zip, AMemberWithANameTooLongForTheDiskIsRefusedAndTheOthersLand) {
  const QByteArray long_name(256, 'x');
  MakeArchive({{long_name, "x"}, {"in/" + long_name + "/deep.txt", "x"}, {"kept.txt", "kept"}});
  Import(*ListMembers(archive_));
  EXPECT_EQ(Contents(store_ / "category"), (Files{{"kept.txt", "kept"}}));
  EXPECT_EQ(Folders(store_ / "category"), std::set<std::string>());
  EXPECT_EQ(lines_.filter("(a name too long for the disk)").size(), 2) << lines_.join('\n').toStdString();
}

// The first of the two comes in, the second is named; no folder stays behind for it.
TEST_F(Zip, AFileAndAFolderOfOneNameAreRefusedAsTheSecondComes) {
  const std::pair<std::vector<QByteArray>, const char*> cases[] = {
      {{"Venus.txt", "Venus.txt/inner.txt"}, "Venus.txt"},
      {{"a/b", "a"}, "a/b"},
      {{"a/x", "./a"}, "a/x"},
      {{"A/b/c", "a/B"}, "A/b/c"},
      {{"new/b", "new/b/c"}, "new/b"},
  };
  for (const auto& [names, landed] : cases) {
    std::filesystem::remove_all(store_ / "category");
    lines_.clear();
    std::vector<std::pair<QByteArray, QByteArray>> members;
    for (const QByteArray& name : names) members.emplace_back(name, name);
    MakeArchive(members);
    Import(*ListMembers(archive_));
    const std::string shown = testing::PrintToString(Contents(store_ / "category"));
    EXPECT_EQ(Contents(store_ / "category"), (Files{{landed, landed}})) << names[0].toStdString();
    const auto folders = Folders(store_ / "category");
    for (const std::string& folder : folders) {
      EXPECT_TRUE(std::string(landed).starts_with(folder + '/')) << folder << " stays for " << shown;
    }
    EXPECT_EQ(lines_.filter("skipped: ").size(), 1) << lines_.join('\n').toStdString();
    EXPECT_EQ(lines_.last(), "1 of 2 files imported");
  }
}

TEST_F(Zip, HostileAndDamagedMembersAreSkippedAndNamed) {
  for (const char* name : {"uu-up", "vv-up", "-tmp-abs", "cc-drive", "door/in", "alias", "sound"})
    source_.Write(name, "x");
  source_.Write("hurt", "intact");
  std::filesystem::create_symlink("/etc/passwd", source_ / "link");
  Tool("zip -0 -y -r -D %1 .");
  QByteArray bytes = place_.Read("items.zip");
  bytes.replace("uu-up", "../up")
      .replace("vv-up", "..\\up")
      .replace("-tmp-abs", "/tmp/abs")
      .replace("cc-drive", "C:\\drive");
  place_.Write("items.zip", bytes.replace("intact", "broken"));
  Fill(store_, {{"category/hurt", "old"}, {"outside/file", "safe"}});
  std::filesystem::create_symlink("../outside", store_ / "category/door");
  std::filesystem::create_symlink("../outside/file", store_ / "category/alias");

  Import(*ListMembers(archive_));
  const Files expected = {
      {"category/alias", "safe"}, {"category/hurt", "old"}, {"category/sound", "x"}, {"outside/file", "safe"}};
  EXPECT_EQ(Contents(store_.Folder()), expected);
  EXPECT_EQ(lines_.filter("skipped: ").size(), 8) << lines_.join('\n').toStdString();
}

// A link in the category's place, there from the start or swapped in while the import runs.
TEST_F(Zip, AnImportWritesNothingWhereALinkInThePlaceOfTheCategoryLeads) {
  MakeArchive({{"mimeapps.list", "[Default Applications]"}, {"viewer.desktop", "Exec=run"}, {"in/deep", "x"}});
  const Files theirs = {{"own.desktop", "mine"}};
  Fill(place_, theirs);
  const Path category = store_ / "category";
  std::filesystem::create_directory_symlink(place_.Folder(), category);
  const UnzipQuestions ask{[](const QString&) { return Overwrite::Yes; }, [](bool) { return QString(); }};
  const Result<void> refused = UnzipArchive(archive_, *ListMembers(archive_), category, ask, report_);
  EXPECT_EQ(refused ? QString() : refused.Failure().message,
            platform::PathText(category) + " is a link, and nothing is written where it leads.");

  std::filesystem::remove(category);
  std::filesystem::create_directory(category);
  const Report swap = [&](const QString& line) {
    lines_ << line;
    if (lines_.size() > 1) return;
    std::filesystem::rename(category, store_ / "moved");
    std::filesystem::create_directory_symlink(place_.Folder(), category);
  };
  EXPECT_TRUE(Ok(UnzipArchive(archive_, *ListMembers(archive_), category, ask, swap)));
  EXPECT_EQ(Contents(store_ / "moved"),
            (Files{{"mimeapps.list", "[Default Applications]"}, {"viewer.desktop", "Exec=run"}, {"in/deep", "x"}}));
  Files still = theirs;
  still["items.zip"] = place_.Read("items.zip");
  EXPECT_EQ(Contents(place_.Folder()), still);
}

// Where the records share the disk, a record that can grow no more must name no new hidden file.
TEST_F(Zip, AnImportOnTheDiskOfTheRecordsFailsWholeAndLeavesNothingHidden) {
  std::vector<std::pair<QByteArray, QByteArray>> members;
  for (int number = 0; number < 200; ++number) members.emplace_back("empty-" + QByteArray::number(number), "");
  MakeArchive(members);
  test::WithOwnMounts([&] {
    const Path disk = test::MountSmallVolume(place_ / "full", "1m");
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(disk.native()));
    ASSERT_TRUE(platform::OpenRecordFolder());
    const Path category = disk / "category";
    std::filesystem::create_directory(category);
    // Room for the first page of the import's record, and for nothing after it.
    place_.Write("full/page", QByteArray(4096, 'p'));
    test::FillDisk(category);
    std::filesystem::remove(disk / "page");
    const UnzipQuestions ask{[](const QString&) { return Overwrite::Yes; }, [](bool) { return QString(); }};
    const Result<void> imported = UnzipArchive(archive_, *ListMembers(archive_), category, ask, report_);
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.Failure().code, ENOSPC);
    test::ExpectToldOfAFullDisk(imported.Failure().message, {"No file was imported"});
    std::filesystem::remove(category / "filler");
    platform::TidyFolder(category);
    EXPECT_EQ(Contents(category), Files());
  });
}

// Folders deeper than a program may hold descriptors open, as a desktop allows, with one member too deep for any path.
TEST_F(Zip, AnImportOfFoldersDeeperThanTheOpenFilesIsTakenBackWhole) {
  QByteArray deep;
  for (int level = 0; level < 1500; ++level) deep += "a/";
  MakeArchive({{deep + "f", "x"}, {deep + QByteArray(1200, 'b').replace('b', "b/") + "g", "y"}});
  const int status = test::InChild([&] {
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_NOFILE, &limit);
    const UnzipQuestions ask{[](const QString&) { return Overwrite::Yes; }, [](bool) { return QString(); }};
    const Result<void> imported = UnzipArchive(archive_, *ListMembers(archive_), store_ / "category", ask, report_);
    return !imported && imported.Failure().code == ENAMETOOLONG &&
                   !imported.Failure().message.contains("Putting the files back failed")
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::HiddenFiles(store_ / "category"), std::vector<std::string>());
}

}  // namespace
}  // namespace science
