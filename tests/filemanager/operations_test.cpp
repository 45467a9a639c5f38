#include <sys/mount.h>
#include <sys/stat.h>

#include <csignal>

#include "filemanager/deletion.h"
#include "filemanager/file_operations.h"
#include "filemanager/listing.h"
#include "platform/launch/shell_link.h"
#include "support/support.h"

namespace filemanager {
namespace {

namespace fs = std::filesystem;
using enum FileOperation;

// Everything below the folder, hidden files too.
QString Tree(const Path& folder) {
  QStringList names;
  for (const Path& path : fs::recursive_directory_iterator(folder))
    names += platform::PathText(path.lexically_relative(folder));
  names.sort();
  return names.join(' ');
}

int CodeOf(const Result<void>& result) { return result ? 0 : result.Failure().code; }

using test::InChild;
using test::MountSmallVolume;
using test::WithOwnMounts;

TEST(PutIntoFolder, NeverOverwritesAndGivesTheFileThatItMadeOrSaysWhyNone) {
  const test::Scratch scratch;
  for (const char* name : {"a.txt", "README", ".rc", "weblnk", "folder/x"}) scratch.Write(Path("from") / name, "new");
  for (const char* name : {"a.txt", ".rc", "weblnk"}) scratch.Write(Path("t.o") / name, "old");
  fs::create_symlink("nowhere", scratch / "t.o/README");
  fs::create_symlink("loop", scratch / "from/loop");
  mkfifo((scratch / "from/pipe").c_str(), 0600);

  // What each makes, or why it makes nothing.
  const std::tuple<FileOperation, const char*, std::string> steps[] = {
      {Copy, "a.txt", "a_copy.txt"}, {Copy, "a.txt", "EEXIST"},     {Copy, "README", "EEXIST"},
      {Copy, ".rc", "EEXIST"},       {Move, "a.txt", "EEXIST"},     {Move, "README", "EEXIST"},
      {Shortcut, "a.txt", "a.lnk"},  {Shortcut, "a.txt", "EEXIST"}, {Shortcut, "weblnk", "weblnk.lnk"},
      {Copy, "folder", "EISDIR"},    {Move, "folder", "EISDIR"},    {Shortcut, "folder", "EISDIR"},
      {Copy, "gone", "ENOENT"},      {Move, "gone", "ENOENT"},      {Shortcut, "gone", "ENOENT"},
      {Copy, "pipe", "EINVAL"},      {Move, "pipe", "pipe"},        {Copy, "loop", "loop"}};
  for (const auto& [operation, name, made] : steps) {
    const Result<Path> put = PutIntoFolder(operation, scratch / "from" / name, scratch / "t.o");
    EXPECT_EQ(put ? put->lexically_relative(scratch / "t.o").native() : strerrorname_np(put.Failure().code), made)
        << name << int(operation);
  }
  EXPECT_EQ(Tree(scratch / "t.o"), ".rc README a.lnk a.txt a_copy.txt loop pipe weblnk weblnk.lnk");
  EXPECT_EQ(Tree(scratch / "from"), ".rc README a.txt folder folder/x loop weblnk");
  EXPECT_EQ(scratch.Read("t.o/a.txt") + scratch.Read("t.o/weblnk") + scratch.Read("t.o/a_copy.txt"), "oldoldnew");
  EXPECT_EQ(platform::ReadShortcut(scratch / "t.o/a.lnk").ValueOr({}).target, scratch / "from/a.txt");
}

TEST(PutIntoFolder, AMoveToAnotherVolumeHappensInFullOrLeavesOnlyTheSource) {
  const test::Scratch scratch;
  WithOwnMounts([&] {
    const Path volume = MountSmallVolume(scratch / "volume");
    const QByteArray content = QByteArray("0123456").repeated(400'000);
    const Path source = scratch.Write("from/a", content);
    const auto refused = [&](int code, const Progress& meanwhile, const QString& left = {}) {
      EXPECT_EQ(CodeOf(PutIntoFolder(Move, source, volume, meanwhile)), code);
      EXPECT_EQ(Tree(volume), left);
      EXPECT_EQ(scratch.Read(source), content);
      if (!left.isEmpty()) fs::remove(volume / left.toStdString());
    };
    scratch.Write("volume/filler", content);
    refused(ENOSPC, Unwatched, "filler");
    refused(ECANCELED, [](double) { return Error::FromCode("", ECANCELED); });
    refused(
        EEXIST, [&](double) { return scratch.Write("volume/a", "someone else's"), Result<void>(); }, "a");
    const auto time = fs::last_write_time(source) - std::chrono::hours(1000);
    refused(EBUSY, [&](double) { return fs::last_write_time(source, time), Result<void>(); });

    chmod(source.c_str(), 0751);
    fs::create_symlink("a", scratch / "from/link");
    for (const char* name : {"link", "a"}) EXPECT_TRUE(test::Ok(PutIntoFolder(Move, scratch / "from" / name, volume)));
    EXPECT_EQ(Tree(scratch / "from"), "");
    EXPECT_EQ(fs::read_symlink(volume / "link"), "a");
    EXPECT_TRUE(scratch.Read("volume/a") == content);
    EXPECT_EQ(fs::status(volume / "a").permissions(), fs::perms(0751));
    EXPECT_EQ(fs::last_write_time(volume / "a"), time);
  });
}

TEST(PutIntoFolder, AKillInTheMiddleOfAMoveLeavesTheSourceWholeAndTheTargetsNameFree) {
  const test::Scratch scratch;
  const QByteArray content(3 << 20, 'x');
  const Path source = scratch.Write("a", content);
  WithOwnMounts([&] {
    const Path volume = MountSmallVolume(scratch / "volume");
    const auto die = [](double) { return raise(SIGKILL), Result<void>(); };
    EXPECT_EQ(WTERMSIG(InChild([&] { return CodeOf(PutIntoFolder(Move, source, volume, die)); })), SIGKILL);
    EXPECT_FALSE(fs::exists(volume / "a"));
    EXPECT_TRUE(scratch.Read(source) == content);
  });
}

TEST(PutIntoFolder, DISABLED_Child) {
  EXPECT_TRUE(test::Ok(PutIntoFolder(Move, test::KilledFolder() / "from/a", test::KilledFolder() / "volume")));
}

TEST(PutIntoFolder, AMoveToAnotherVolumeKilledAtAnyStepLeavesTheSourceOrTheTargetAfterTheNextListing) {
  const test::Scratch scratch;
  WithOwnMounts([&] {
    const Path volume = MountSmallVolume(scratch / "volume");
    const QByteArray content(100'000, 'x');
    std::set<QString> outcomes;
    test::KilledAtEachStep(
        "PutIntoFolder.DISABLED_Child", scratch.Folder(),
        [&] {
          fs::remove(volume / "a");
          scratch.Write("from/a", content);
        },
        [&](int step, const std::string& call) {
          EXPECT_TRUE(ReadFolder(volume));
          const QString found = Tree(scratch / "from") + '|' + Tree(volume);
          EXPECT_TRUE(found == "a|" || (found == "|a" && scratch.Read("volume/a") == content)) << step << call;
          outcomes.insert(found);
        });
    EXPECT_EQ(outcomes.size(), 2);
  });
}

TEST(RenameItem, TakesTheTextLiterallyKeepsAFilesExtensionAndReplacesNothing) {
  const test::Scratch scratch;
  for (const char* name : {"a.txt", "b.txt", ".rc", "v1.0/x"}) scratch.Write(name, name);
  const Item folder{"v1.0", ItemKind::Folder};
  const std::tuple<Item, const char*, int> steps[] = {{{"a.txt"}, "b", EEXIST}, {{"a.txt"}, "v1.0/c", EINVAL},
                                                      {{"a.txt"}, "", EINVAL},  {{"a.txt"}, "c\\d", 0},
                                                      {{".rc"}, "rc", 0},       {folder, "[v2]", 0}};
  for (const auto& [item, text, code] : steps)
    EXPECT_EQ(CodeOf(RenameItem(scratch.Folder(), item, text)), code) << text;
  EXPECT_EQ(Tree(scratch.Folder()), "[v2] [v2]/x b.txt c\\d.txt rc");
  EXPECT_EQ(scratch.Read("b.txt"), "b.txt");
}

TEST(DeletePaths, FollowsNoLinkAndStopsBeforeAFolderThatHoldsSomethingReadOnly) {
  const test::Scratch scratch;
  for (const char* name : {"kept/x", "tree/a/\xFF\n", "guarded/a", "guarded/z", "later"}) scratch.Write(name, "");
  chmod(scratch.Write("guarded/m", "").c_str(), 0444);
  for (const char* link : {"link", "tree/link"}) fs::create_symlink(scratch / "kept", scratch / link);
  mkfifo((scratch / "tree/pipe").c_str(), 0600);

  const std::vector<Path> paths = {scratch / "link", scratch / "tree", scratch / "tree/a", scratch / "guarded",
                                   scratch / "later"};
  const Deletion deletion = DeletePaths(paths);
  EXPECT_EQ(CodeOf(deletion.outcome), EACCES);
  EXPECT_EQ(deletion.gone, std::vector(paths.begin(), paths.begin() + 3));
  for (const char* unnamed : {"kept/", "kept/.", "kept/.."}) EXPECT_FALSE(DeletePaths({scratch / unnamed}).outcome);
  EXPECT_EQ(Tree(scratch.Folder()), "guarded guarded/a guarded/m guarded/z kept kept/x later");
}

TEST(DeletePaths, EntersNoMountEvenOfTheSameDisk) {
  const test::Scratch scratch;
  scratch.Write("kept/x", "");
  fs::create_directories(scratch / "tree/bound");
  WithOwnMounts([&] {
    ASSERT_EQ(mount((scratch / "kept").c_str(), (scratch / "tree/bound").c_str(), nullptr, MS_BIND, nullptr), 0);
    for (const char* name : {"tree", "tree/bound"}) EXPECT_EQ(CodeOf(DeletePaths({scratch / name}).outcome), EBUSY);
  });
  EXPECT_EQ(Tree(scratch / "kept"), "x");
}

}  // namespace
}  // namespace filemanager
