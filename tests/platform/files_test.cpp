#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "platform/files/file_watch.h"
#include "platform/files/held_folder.h"
#include "platform/files/proposed_file.h"
#include "platform/system/volumes.h"
#include "support/support.h"

namespace platform {
namespace {

using test::Ok;

// The changes that a test makes in `folder`: without them it cannot go on, and the exception fails it.
FileChanges Begun(const Path& folder) {
  auto begun = FileChanges::Begin(folder);
  if (!begun) throw std::runtime_error(PathText(folder).toStdString() + ": " + begun.Failure().message.toStdString());
  return begun.Take();
}

TEST(TextRule, KeepsTheCodePageWhereThatReadsBackAndMarksUtf8Otherwise) {
  const std::pair<QString, QByteArray> cases[] = {
      {"plain", "plain"},
      {"€\u0081é", "\x80\x81\xE9"},
      {"αβ", "\xEF\xBB\xBF\xCE\xB1\xCE\xB2"},
      {"Ã©", "\xEF\xBB\xBF\xC3\x83\xC2\xA9"},  // its code-page bytes would read back as "é"
      {QChar(0xFEFF) + QString("a"),
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a"},  // only the first mark is the file's
  };
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(EncodeText(text), bytes);
    EXPECT_EQ(DecodeText(bytes), text);
  }
  EXPECT_EQ(DecodeText("\xC3\xA9"), "é");
  EXPECT_EQ(EncodeText(u"é", Encoding::Utf8), "\xC3\xA9");
  EXPECT_EQ(EncodeText(QChar(0xFEFF) + QString("a"), Encoding::Utf8),
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "a");
  EXPECT_EQ(SplitLines(u"a\r\n\nb"), QStringList({"a", "", "b"}));
}

TEST(Unmistakable, WritesOutWhatLooksLikeAnotherCharacterOrCannotBeSeen) {
  const std::pair<QString, QString> cases[] = {
      {"holiday.jpg ", "holiday.jpg<U+0020>"},
      {" a  b", "<U+0020>a<U+0020><U+0020>b"},
      {"photo\u2024jpg", "photo<U+2024>jpg"},
      {"a\tb\nc\u007f\u0085", "a<U+0009>b<U+000A>c<U+007F><U+0085>"},
      {"pic\u202Egpj.exe", "pic<U+202E>gpj.exe"},
      {"\u2067a\u2069\u200E\u061C", "<U+2067>a<U+2069><U+200E><U+061C>"},
      {"a\u200Bb\u200Dc\u00ADd\u2060e\uFEFF", "a<U+200B>b<U+200D>c<U+00AD>d<U+2060>e<U+FEFF>"},
      {"a\u2028b\u2029c", "a<U+2028>b<U+2029>c"},
      {"a\u00A0b\u3000c\u2009d", "a<U+00A0>b<U+3000>c<U+2009>d"},
      {"\u3164\u2800\u115F", "<U+3164><U+2800><U+115F>"},
      {QString::fromUcs4(U"x\U000E0041\uE000\u0378"), "x<U+E0041><U+E000><U+0378>"},
      {"docs\u2215evil\u2044x\u29F8y\u2216z", "docs<U+2215>evil<U+2044>x<U+29F8>y<U+2216>z"},
      {"\uFF45xe \u212A \u037E \uFE52 a\uFF0Eb\uFF0Fc", "<U+FF45>xe <U+212A> <U+037E> <U+FE52> a<U+FF0E>b<U+FF0F>c"},
      {"Henry \u2160", "Henry <U+2160>"},
      {QString::fromUcs4(U"\U0001D41Exe"), "<U+1D41E>xe"},
      {"p\u0430ypal.com", "p<U+0430>ypal.com"},
      {"\u0455h tool.\u0440y", "<U+0455>h tool.<U+0440>y"},
      {"\u0301a .\u0338", "<U+0301>a .<U+0338>"},
      {"e\u0301\u0302\u0303\u0304\u0305", "e\u0301\u0302\u0303\u0304<U+0305>"},
      {"a\uFE00b\u034Fc", "a<U+FE00>b<U+034F>c"},
      {"\u0430\u0301x", "<U+0430><U+0301>x"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Unmistakable(text), shown) << text.toStdString();
}

TEST(Unmistakable, LeavesTheLettersOfEveryScriptAndWhatCannotPassForAnother) {
  const QString cases[] = {
      "holiday.jpg",
      "my holiday.jpg",
      "r\u00e9sum\u00e9",
      "e\u0301t\u00e9",
      "\u6F22\u5B57.txt",
      "\u65E5\u672C\u8A9E\u306E\u30D5\u30A1\u30A4\u30EB",
      "\uD55C\uAD6D\uC5B4",
      "\u043E\u0442\u0447\u0451\u0442.pdf",
      "\u03B1\u03C1\u03C7\u03B5\u03AF\u03BF",
      "\u0645\u0644\u0641 \u05E9\u05DC\u05D5\u05DD",
      "\u092B\u093C\u093E\u0907\u0932 \u0E44\u0E1F\u0E25\u0E4C",
      "Qt\u6F22\u5B57\uFF0C\u6F22\uFF08\u5B57\uFF09\uFF1A\uFF1F",
      "x\u00B2 \u2460 \u00BD Saving\u2026 a \u2013 b \u201Cc\u201D",
      QString::fromUcs4(U"x\U0001F600 \u2764\uFE0F"),
      "",
  };
  for (const QString& text : cases) EXPECT_EQ(Unmistakable(text), text) << text.toStdString();
}

TEST(TextRule, OrdersIgnoringCaseAsTheToolkitDoes) {
  const auto sign = [](int order) { return (order > 0) - (order < 0); };
  const std::pair<QString, QString> cases[] = {
      {"item10.txt", "Item9.txt"}, {"abc", "ABC"},    {"ab", "abc"},     {"", "a"},    {"a[", "A_"}, {"[", "A"},
      {"Zeta", "alpha"},           {"\u212Ao", "ko"}, {"ka", "\u212Ab"}, {"éa", "Éb"}, {"xé", "ya"}, {"ß", "ss"},
      {"Ωmega", "ωmega"},
  };
  for (const auto& [a, b] : cases) {
    EXPECT_EQ(sign(CompareIgnoringCase(a, b)), sign(a.compare(b, Qt::CaseInsensitive))) << a.toStdString();
    EXPECT_EQ(sign(CompareIgnoringCase(b, a)), sign(b.compare(a, Qt::CaseInsensitive))) << b.toStdString();
  }
}

TEST(SuitePath, MatchesAnyCaseTheExactSpellingFirstAndReusesFoldersForNewFiles) {
  const test::Scratch scratch;
  const Path upper = scratch.Write("Themes/A.skn", "");
  const Path lower = scratch.Write("Themes/a.skn", "");
  const SuitePath root(scratch.Folder());
  EXPECT_EQ((root / "\\THEMES\\a.skn").Resolve(), lower);
  EXPECT_EQ((root / "themes/A.SKN").Resolve(), upper);
  EXPECT_EQ((root / "themes" / "New.ini").Resolve(), scratch / "Themes/New.ini");
}

TEST(SaveFile, KeepsModeAndLinkAndLeavesTheOldFileWhenTheWriteFails) {
  const test::Scratch scratch;
  const Path file = scratch.Write("data", "old");
  chmod(file.c_str(), 0640);
  std::filesystem::create_symlink("data", scratch / "link");
  ASSERT_TRUE(Ok(SaveFile(scratch / "link", "new")));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(SaveFile(file, "other", {.replace = false}).Failure().code, EEXIST);

  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{4, usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  const auto saved = SaveFile(file, "far too long");
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_FALSE(saved);
  EXPECT_EQ(scratch.Read("data"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Folder()), {}), 2);
}

using Files = std::map<std::string, QByteArray>;

Files Visible(const Path& folder) {
  Files files;
  for (const auto& entry : ListFolder(folder).ValueOr({}))
    files[entry.path.filename()] = ReadFile(entry.path).ValueOr("?");
  return files;
}

using test::Records;

// A file replaced, one renamed, one set aside, one copied in, a new folder with two files, one of them saved with a
// record of its own, and one file elsewhere removed.
TEST(FileChanges, DISABLED_Child) {
  const Path folder = test::KilledFolder();
  FileChanges changes = Begun(folder);
  const Path replacement = *changes.HiddenName();
  ASSERT_TRUE(Ok(SaveFile(replacement, "new a", {.replace = false})));
  ASSERT_TRUE(Ok(changes.Replace(folder / "a", replacement)));
  ASSERT_TRUE(Ok(changes.Move(folder / "b", folder / "b2")));
  ASSERT_TRUE(changes.SetAside(folder / "c"));
  const auto copy = changes.CopyIn(folder.parent_path() / "source");
  ASSERT_TRUE(copy);
  ASSERT_TRUE(Ok(changes.Move(*copy, folder / "d")));
  const Path made = *changes.HiddenName();
  ASSERT_TRUE(Ok(MakeFolder(made)));
  ASSERT_TRUE(Ok(SaveFile(made / "f", "f")));
  ASSERT_TRUE(Ok(SaveFile(made / "g", "g", {.within = &changes})));
  ASSERT_TRUE(Ok(changes.Move(made, folder / "e")));
  ASSERT_TRUE(Ok(changes.RemoveWhenDone(folder.parent_path() / "elsewhere")));
  ASSERT_TRUE(Ok(changes.Commit()));
}

// The folder is renamed after the kill, as when the user moves the suite folder.
TEST(FileChanges, KilledAtAnyStepAreAllTakenBackOrAllDoneByTheNextTidyingWhereverTheFolderWent) {
  const test::Scratch scratch;
  const Path folder = scratch / "folder";
  const Files before = {{"a", "old a"}, {"b", "b"}, {"c", "c"}};
  const Files after = {{"a", "new a"}, {"b2", "b"}, {"d", "source"}, {"e", "?"}};
  std::set<bool> outcomes;
  const int runs = test::KilledAtEachStep(
      "FileChanges.DISABLED_Child", folder,
      [&] {
        std::filesystem::remove_all(folder);
        for (const auto& [name, bytes] : before) scratch.Write("folder" / Path(name), bytes);
        scratch.Write("source", "source");
        scratch.Write("elsewhere", "x");
      },
      [&](int step, const std::string& call) {
        const Path moved = scratch / "moved";
        std::filesystem::rename(folder, moved);
        TidyFolder(moved);
        const Files now = Visible(moved);
        EXPECT_TRUE(now == before || now == after) << step << ": " << call;
        if (now == after) {
          EXPECT_EQ(Visible(moved / "e"), (Files{{"f", "f"}, {"g", "g"}})) << step << ": " << call;
        }
        EXPECT_EQ(FileExists(scratch / "elsewhere"), now == before) << step << ": " << call;
        EXPECT_EQ(test::HiddenFiles(moved), std::vector<std::string>()) << step << ": " << call;
        // The next start settles a record of a save into the new folder, which went with it.
        TidyEverywhere();
        EXPECT_EQ(Records(), std::vector<std::string>()) << step << ": " << call;
        outcomes.insert(now == after);
        std::filesystem::remove_all(moved);
      });
  EXPECT_GT(runs, 5);
  EXPECT_EQ(outcomes.size(), 2);
}

// A start after a kill: what it tidies lies in "folder" beside the records.
TEST(TidyFolder, DISABLED_Child) {
  TidyFolder(test::KilledFolder() / "folder");
  TidyEverywhere();
}

// The start that takes back or finishes the killed changes is killed in turn at each of its own steps, its removal of
// the record included, and the start after it still finds every file old or every file new.
TEST(FileChanges, KilledAtAnyStepAndTidiedByAStartKilledAtAnyStepAreSettledByTheStartAfter) {
  const test::Scratch scratch;
  const Path run = scratch / "run", folder = run / "folder";
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString((run / "state").native()));
  const Files before = {{"a", "old a"}, {"b", "b"}, {"c", "c"}};
  const Files after = {{"a", "new a"}, {"b2", "b"}, {"d", "source"}, {"e", "?"}};
  const auto prepare = [&] {
    std::filesystem::remove_all(folder);
    for (const auto& [name, bytes] : before) scratch.Write("run/folder" / Path(name), bytes);
    scratch.Write("run/source", "source");
    scratch.Write("run/elsewhere", "x");
  };
  std::set<bool> outcomes;
  int tidyings = 0;
  test::KilledAtEachStep("FileChanges.DISABLED_Child", folder, prepare, [&](int change_step, const std::string&) {
    if (change_step == 0) return;
    // This run only counts the steps: its changes are settled before the folder is made anew, which would leave them
    // waiting for the folder that they were made in.
    TidyFolder(folder);
    tidyings += test::KilledAtEachStep(
        "TidyFolder.DISABLED_Child", run,
        [&] {
          prepare();
          ASSERT_TRUE(test::KilledAt("FileChanges.DISABLED_Child", folder, change_step));
        },
        [&](int tidy_step, const std::string& call) {
          const std::string where = std::to_string(change_step) + ", then " + std::to_string(tidy_step) + ": " + call;
          TidyFolder(folder);
          TidyEverywhere();
          const Files now = Visible(folder);
          EXPECT_TRUE(now == before || now == after) << where << testing::PrintToString(now);
          if (now == after) {
            EXPECT_EQ(Visible(folder / "e"), (Files{{"f", "f"}, {"g", "g"}})) << where;
          }
          EXPECT_EQ(FileExists(run / "elsewhere"), now == before) << where;
          EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>()) << where;
          EXPECT_EQ(Records(), std::vector<std::string>()) << where;
          outcomes.insert(now == after);
        });
  });
  qunsetenv("XDG_STATE_HOME");
  EXPECT_GT(tidyings, 20);
  EXPECT_EQ(outcomes.size(), 2);
}

// An earlier version took a replacement back by moving it to its hidden name first: killed then, it left the name
// empty, and the old content only under its own hidden name.
TEST(TidyFolder, PutsTheOldContentBackWhereAnEarlierTakingBackLeftTheReplacedNameEmpty) {
  const test::Scratch scratch;
  const Path folder = scratch.Folder();
  scratch.Write("a", "old");
  {
    FileChanges changes = Begun(folder);
    const Path replacement = *changes.HiddenName();
    ASSERT_TRUE(Ok(SaveFile(replacement, "new", {.replace = false})));
    ASSERT_TRUE(Ok(changes.Replace(folder / "a", replacement)));
    changes.Leave();
    ASSERT_EQ(rename((folder / "a").c_str(), replacement.c_str()), 0);
  }
  TidyFolder(folder);
  EXPECT_EQ(scratch.Read("a"), "old");
  EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>());
  EXPECT_EQ(Records(), std::vector<std::string>());
}

// A file of the user's at a name that the changes touch, written after the kill and before the next start: anew, so
// that it may take an inode that the changes freed, or in the place of the file that a step left there.
TEST(FileChanges, KilledAtAnyStepKeepAFileThatTheUserPutAtAChangedNameSince) {
  const test::Scratch scratch;
  const Path folder = scratch / "folder";
  // A move back waits while the user's file holds its name, and its record with it.
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString((scratch / "state").native()));
  struct Case {
    Path name;
    bool in_place;
    const char* mine = "mine";  // "a": the user put back what the file held before the changes
  };
  const Case cases[] = {{"folder/a", false}, {"folder/a", true},      {"folder/b", false}, {"folder/b2", true},
                        {"folder/c", false}, {"folder/d", true},      {"folder/e", false}, {"elsewhere", false},
                        {"elsewhere", true}, {"folder/a", false, "a"}};
  for (const auto& user : cases) {
    // Plain names, which every compiler lets the lambdas below capture.
    const Path& name = user.name;
    const bool in_place = user.in_place;
    const QByteArray mine_content = user.mine;
    int kept = 0;
    test::KilledAtEachStep(
        "FileChanges.DISABLED_Child", folder,
        [&] {
          std::filesystem::remove_all(folder);
          for (const char* file : {"a", "b", "c"}) scratch.Write("folder" / Path(file), file);
          scratch.Write("source", "source");
          scratch.Write("elsewhere", "x");
        },
        [&](int step, const std::string& call) {
          const Path mine = scratch / name;
          if (!in_place) std::filesystem::remove_all(mine);
          std::ofstream(mine, std::ios::trunc) << mine_content.constData();
          TidyFolder(folder);
          TidyEverywhere();
          EXPECT_EQ(scratch.Read(name), mine_content)
              << name << (in_place ? " in place" : " anew") << ' ' << step << ": " << call;
          // Only a move back that waits for the user's file to leave its name keeps a hidden file, and its record.
          if (name != "folder/b" && name != "folder/c") {
            EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>())
                << name << (in_place ? " in place" : " anew") << ' ' << step << ": " << call;
          }
          // The content from before the changes is not lost where the user's file took the place of a replaced one.
          if (name == "folder/a" && FileExists(folder / "a.old")) {
            EXPECT_EQ(scratch.Read("folder/a.old"), "a");
            EXPECT_NE(mine_content, "a") << "the same content twice";
          }
          kept += scratch.Read(name) == mine_content;
        });
    EXPECT_GT(kept, 5) << name;
  }
  qunsetenv("XDG_STATE_HOME");
}

TEST(SaveFile, DISABLED_Child) { ASSERT_TRUE(Ok(SaveFile(test::KilledFolder() / "chosen/a", "new"))); }

// A save into a folder that no store tidies, such as one that the user chose to export into.
TEST(TidyEverywhere, LeavesTheOldOrTheNewFileAndNothingHiddenAfterAKillInAnyFolder) {
  const test::Scratch scratch;
  const Path folder = scratch / "chosen";
  std::set<QByteArray> outcomes;
  test::KilledAtEachStep(
      "SaveFile.DISABLED_Child", scratch.Folder(), [&] { scratch.Write("chosen/a", "old"); },
      [&](int step, const std::string& call) {
        TidyEverywhere();
        outcomes.insert(scratch.Read("chosen/a"));
        EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>()) << step << ": " << call;
        EXPECT_EQ(Records(), std::vector<std::string>()) << step << ": " << call;
      });
  EXPECT_EQ(outcomes, (std::set<QByteArray>{"old", "new"}));

  // Changes that stand or fall with another store wait for that store's own tidying.
  scratch.Write("chosen/x", "x");
  {
    FileChanges changes = Begun(folder);
    ASSERT_TRUE(changes.SetAside(folder / "x"));
    ASSERT_TRUE(Ok(changes.Mark("7")));
    changes.Leave();
  }
  TidyEverywhere();
  EXPECT_FALSE(FileExists(folder / "x"));
  TidyFolder(folder, [](const QByteArray& mark) { return mark != "7"; });
  EXPECT_EQ(scratch.Read("chosen/x"), "x");
  EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>());
}

// Changes in a folder and in one inside it: a file set aside from the inner one, and a file replaced in each.
TEST(TidyEverywhere, DISABLED_Child) {
  const Path folder = test::KilledFolder();
  FileChanges changes = Begun(folder);
  ASSERT_TRUE(changes.SetAside(folder / "sub/f"));
  for (const char* name : {"sub/e", "a"}) {
    const Path replacement = *changes.HiddenName();
    ASSERT_TRUE(Ok(SaveFile(replacement, QByteArray("new ") + name, {.replace = false})));
    ASSERT_TRUE(Ok(changes.Replace(folder / name, replacement)));
  }
  ASSERT_TRUE(Ok(changes.Commit()));
}

// After the kill the user renames the folder, and a new one takes its name, or removes the inner folder: the next start
// settles the changes where the folders are now, and what the removed folder's files left hidden comes to sight.
TEST(TidyEverywhere, SettlesChangesInTheirRenamedFoldersAndBringsToSightWhatALostFolderLeftHidden) {
  const test::Scratch scratch;
  const Path folder = scratch / "folder", moved = scratch / "moved";
  using Tree = std::map<std::string, QByteArray>;
  const Tree before = {{"a", "old a"}, {"sub", "(folder)"}, {"sub/e", "old e"}, {"sub/f", "f"}},
             after = {{"a", "new a"}, {"sub", "(folder)"}, {"sub/e", "new sub/e"}};
  const auto prepare = [&] {
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(moved);
    for (const auto& [name, bytes] : before) {
      if (bytes != "(folder)") scratch.Write("folder" / Path(name), bytes);
    }
  };
  std::set<Tree> renamed;
  test::KilledAtEachStep("TidyEverywhere.DISABLED_Child", folder, prepare, [&](int step, const std::string& call) {
    std::filesystem::rename(folder, moved);
    std::filesystem::create_directory(folder);
    TidyEverywhere();
    const Tree now = test::Tree(moved);
    EXPECT_TRUE(now == before || now == after) << step << ": " << call << testing::PrintToString(now);
    EXPECT_EQ(test::Tree(folder), Tree()) << step << ": " << call;
    EXPECT_EQ(Records(), std::vector<std::string>()) << step << ": " << call;
    renamed.insert(now);
  });
  EXPECT_EQ(renamed.size(), 2);

  std::set<Tree> lost;
  test::KilledAtEachStep("TidyEverywhere.DISABLED_Child", folder, prepare, [&](int step, const std::string& call) {
    std::filesystem::remove_all(folder / "sub");
    const QString notes = TidyEverywhere().join('\n');
    const Tree now = test::Tree(folder);
    EXPECT_EQ(Records(), std::vector<std::string>()) << step << ": " << call;
    if (now.at("a") == "new a") {
      EXPECT_EQ(now, Tree({{"a", "new a"}})) << step << ": " << call;
    } else {
      const Tree seen = {{"a", "old a"}, {"e", "old e"}, {"f", "f"}};
      for (const auto& [name, bytes] : now) {
        EXPECT_EQ(bytes, seen.contains(name) ? seen.at(name) : "(not so)") << name << ' ' << step << ": " << call;
        if (name != "a") {
          EXPECT_TRUE(notes.contains(PathText(folder / name))) << notes.toStdString();
        }
      }
    }
    lost.insert(now);
  });
  EXPECT_TRUE(lost.contains(Tree({{"a", "old a"}, {"e", "old e"}, {"f", "f"}})));
}

// After the kill the user moves the folder to another parent. With a link left in its place, as where a folder went to
// another disk, the next start settles the changes through the link; a link to a copy of it is not the folder, and
// nothing is done in the copy. Without the folder the changes wait for it, named, until it is back.
TEST(TidyEverywhere, SettlesChangesThroughALinkToTheirVeryFolderAndWaitsForOneMovedAway) {
  const test::Scratch scratch;
  const Path folder = scratch / "folder", away = scratch / "other/folder", copy = scratch / "copy";
  using Tree = std::map<std::string, QByteArray>;
  const Tree before = {{"a", "old a"}, {"sub", "(folder)"}, {"sub/e", "old e"}, {"sub/f", "f"}},
             after = {{"a", "new a"}, {"sub", "(folder)"}, {"sub/e", "new sub/e"}};
  const auto prepare = [&] {
    for (const Path& path : {folder, away, copy}) std::filesystem::remove_all(path);
    for (const auto& [name, bytes] : before) {
      if (bytes != "(folder)") scratch.Write("folder" / Path(name), bytes);
    }
    std::filesystem::create_directories(away.parent_path());
  };
  std::set<Tree> linked;
  test::KilledAtEachStep("TidyEverywhere.DISABLED_Child", folder, prepare, [&](int step, const std::string& call) {
    std::filesystem::rename(folder, away);
    std::filesystem::create_directory_symlink(away, folder);
    TidyEverywhere();
    const Tree now = test::Tree(away);
    EXPECT_TRUE(now == before || now == after) << step << ": " << call << testing::PrintToString(now);
    EXPECT_EQ(Records(), std::vector<std::string>()) << step << ": " << call;
    linked.insert(now);
  });
  EXPECT_EQ(linked.size(), 2);

  int waited = 0;
  test::KilledAtEachStep("TidyEverywhere.DISABLED_Child", folder, prepare, [&](int step, const std::string& call) {
    const std::string where = std::to_string(step) + ": " + call;
    std::filesystem::rename(folder, away);
    std::filesystem::copy(away, copy, std::filesystem::copy_options::recursive);
    std::filesystem::create_directory_symlink(copy, folder);
    const Tree left = test::Tree(away);
    TidyEverywhere();
    EXPECT_EQ(test::Tree(away), left) << where;
    EXPECT_EQ(test::Tree(copy), left) << where;
    {
      const std::vector<WaitingChange> waiting = WaitingChanges();
      EXPECT_EQ(waiting.size(), Records().size()) << where;
      for (const WaitingChange& change : waiting) EXPECT_EQ(change.Folder(), folder) << where;
      waited += int(waiting.size());
    }
    std::filesystem::remove(folder);
    std::filesystem::rename(away, folder);
    TidyEverywhere();
    const Tree now = test::Tree(folder);
    EXPECT_TRUE(now == before || now == after) << where << testing::PrintToString(now);
    EXPECT_EQ(Records(), std::vector<std::string>()) << where;
  });
  EXPECT_GT(waited, 0);
}

// Let go, a change whose folder is gone brings to sight what it set aside in a folder that is found, and says where the
// lost folder keeps the rest.
TEST(WaitingChange, LetGoBringsToSightWhatCanBeReachedAndSaysWhereTheRestIs) {
  const test::Scratch scratch;
  const Path beside = scratch / "beside", folder = scratch / "folder", away = scratch / "other/folder";
  scratch.Write("folder/a", "a");
  std::filesystem::create_directories(beside);
  std::filesystem::create_directories(away.parent_path());
  {
    FileChanges changes = Begun(beside);
    ASSERT_TRUE(changes.SetAside(folder / "a"));
    const auto temporary = changes.TemporaryFor(folder / "c");
    ASSERT_TRUE(temporary);
    scratch.Write(temporary->lexically_relative(scratch.Folder()), "c");
    changes.Leave();
  }
  std::filesystem::rename(folder, away);
  TidyEverywhere();
  std::vector<WaitingChange> waiting = WaitingChanges();
  ASSERT_EQ(waiting.size(), 1);
  EXPECT_EQ(waiting[0].Folder(), folder);
  const QString notes = waiting[0].LetGo().join('\n');
  EXPECT_TRUE(notes.contains(PathText(folder) + " is let go")) << notes.toStdString();
  EXPECT_TRUE(notes.contains(PathText(beside / "a"))) << notes.toStdString();
  EXPECT_EQ(test::Tree(beside), (std::map<std::string, QByteArray>{{"a", "a"}}));
  EXPECT_EQ(test::HiddenFiles(away).size(), 1);
  EXPECT_EQ(Records(), std::vector<std::string>());
  EXPECT_TRUE(WaitingChanges().empty());
}

TEST(TidyFolder, LeavesWhatARunningProcessHoldsAndNamesTheHiddenFileWhereTakingBackFails) {
  const test::Scratch scratch;
  const Path folder = scratch.Folder();
  scratch.Write("x", "x");
  FileChanges changes = Begun(folder);
  const auto hidden = changes.SetAside(folder / "x");
  ASSERT_TRUE(hidden);
  auto saving = AtomicFile::Create(folder / "y");
  ASSERT_TRUE(saving);
  TidyFolder(folder);
  const std::vector<std::string> held = test::HiddenFiles(folder);
  EXPECT_EQ(held.size(), 2);
  for (const std::string& name : held)
    EXPECT_TRUE(name.starts_with(".saving-") || name.starts_with(".moving-")) << name;
  EXPECT_TRUE(FileExists(*hidden));

  scratch.Write("x", "another x");
  const auto back = changes.TakeBack();
  ASSERT_FALSE(back);
  EXPECT_TRUE(back.Failure().message.contains(PathText(*hidden))) << back.Failure().message.toStdString();
  ASSERT_TRUE(Ok(RemoveFile(folder / "x")));
  TidyFolder(folder);
  EXPECT_EQ(scratch.Read("x"), "x");
  ASSERT_TRUE(Ok(saving->Commit()));
  EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>());
}

TEST(TidyFolder, ActsOnNothingThatTheFolderHoldsWhateverItsNames) {
  const test::Scratch scratch;
  const Path folder = scratch / "Favorites/Evil";
  test::Planted planted(scratch / "VICTIM");
  planted.In(folder);
  std::filesystem::create_symlink(scratch / "VICTIM", folder / ".moving-99-1");
  const auto before = test::Tree(scratch.Folder());
  TidyFolder(folder);
  TidyFolder(folder, [](const QByteArray&) { return true; });
  EXPECT_EQ(test::Tree(scratch.Folder()), before);
  EXPECT_EQ(Records(), std::vector<std::string>());
}

// The suite's own records can be trusted no further than their folders: each is found again and must be the same, or
// that very folder under another name beside its own.
TEST(TidyFolder, RefusesARecordWholeThatLeadsOutOfItsFoldersAndActsInNoFolderPutInThePlaceOfOne) {
  const test::Scratch scratch;
  const Path folder = scratch / "folder", victims = scratch / "away/VICTIM";
  scratch.Write("folder/.moving-1-1", "set aside");
  scratch.Write("folder/a", "a");
  scratch.Write("away/VICTIM/precious.txt", "precious");
  std::filesystem::create_directory(scratch / "other");
  // A link that leads to the record's very folder is that folder; this one leads to another.
  std::filesystem::create_directory_symlink(scratch / "other", scratch / "link");
  struct stat own, victim, precious;
  stat(folder.c_str(), &own);
  stat(victims.c_str(), &victim);
  stat((victims / "precious.txt").c_str(), &precious);
  const auto folder_line = [](const Path& path, const struct stat& status) {
    return "folder " + QByteArray::fromStdString(path.native()).toPercentEncoding("/") + ' ' +
           QByteArray::number(status.st_dev) + ' ' + QByteArray::number(status.st_ino) + '\n';
  };
  struct statx facts;
  ASSERT_EQ(statx(AT_FDCWD, (victims / "precious.txt").c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &facts), 0);
  const auto nanoseconds = [](const statx_timestamp& time) {
    return QByteArray::number(time.tv_sec * 1'000'000'000LL + time.tv_nsec);
  };
  // As an earlier version wrote it down, and as this one does.
  const QByteArray old_drop = " " + QByteArray::number(precious.st_dev) + ' ' + QByteArray::number(precious.st_ino),
                   drop = old_drop + ' ' + (facts.stx_mask & STATX_BTIME ? nanoseconds(facts.stx_btime) : "0") + ' ' +
                          nanoseconds(facts.stx_mtime) + ' ' + QByteArray::number(qulonglong(facts.stx_size));
  const QByteArray self = folder_line(folder, own);
  const std::pair<const char*, QByteArray> refused[] = {
      {"a name that climbs", self + "name 0 .moving-1-1\ndrop 0 ..%2Faway%2FVICTIM%2Fprecious.txt" + drop + "\ndone\n"},
      {"a name with a slash", self + "name 0 .moving-1-1\ndrop 0 %2F" + victims.native().substr(1).c_str() +
                                  "%2Fprecious.txt" + drop + "\ndone\n"},
      {"a folder that is not plain", self + folder_line(scratch / "folder/../away/VICTIM", victim) +
                                         "name 0 .moving-1-1\ndrop 1 precious.txt" + drop + "\ndone\n"},
      {"a hidden name not of the suite's", self + "name 0 a\ndone\n"},
      {"a folder of no number", self + "name 7 .moving-1-1\ndone\n"},
      {"a word of no record", self + "name 0 .moving-1-1\nunlink 0 a\ndone\n"},
  };
  const auto before = test::Tree(scratch.Folder());
  for (const auto& [what, record] : refused) {
    ASSERT_TRUE(Ok(SaveFile(test::RecordFolder() / "4711", record)));
    TidyFolder(folder);
    EXPECT_EQ(test::Tree(scratch.Folder()), before) << what;
    EXPECT_EQ(Records(), std::vector<std::string>{"4711"}) << what;
  }
  // A folder of the record that is neither at its path nor beside it is lost, and nothing is done there: the record is
  // settled in its other folders.
  const std::pair<const char*, Path> lost[] = {{"a link now", scratch / "link"}, {"another now", scratch / "other"}};
  for (const auto& [what, path] : lost) {
    const QByteArray record = self + folder_line(path, victim) + "name 0 .moving-1-1\ndrop 1 precious.txt" + drop;
    ASSERT_TRUE(Ok(SaveFile(test::RecordFolder() / "4711", record + "\ndone\n")));
    TidyFolder(folder);
    EXPECT_EQ(scratch.Read("away/VICTIM/precious.txt"), "precious") << what;
    EXPECT_FALSE(FileExists(folder / ".moving-1-1")) << what;
    EXPECT_EQ(Records(), std::vector<std::string>()) << what;
    scratch.Write("folder/.moving-1-1", "set aside");
  }
  // The same record, true to its folders, is settled. As an earlier version wrote it, it cannot tell whether the file
  // is still the one that it wrote down, and leaves it.
  const QByteArray settled = self + folder_line(victims, victim) + "name 0 .moving-1-1\ndrop 1 precious.txt";
  ASSERT_TRUE(Ok(SaveFile(test::RecordFolder() / "4711", settled + old_drop + "\ndone\n")));
  TidyFolder(folder);
  EXPECT_TRUE(FileExists(victims / "precious.txt"));
  EXPECT_FALSE(FileExists(folder / ".moving-1-1"));
  EXPECT_EQ(Records(), std::vector<std::string>());
  ASSERT_TRUE(Ok(SaveFile(test::RecordFolder() / "4711", settled + drop + "\ndone\n")));
  TidyFolder(folder);
  EXPECT_FALSE(FileExists(victims / "precious.txt"));
  EXPECT_EQ(scratch.Read("folder/a"), "a");
  EXPECT_EQ(Records(), std::vector<std::string>());
}

TEST(RecordFolder, IsRefusedUnlessOnlyItsOwnerCanReachItAndNobodyElseCanRenameAFolderOnItsWay) {
  const test::Scratch scratch;
  const Path state = scratch / "shared/state";
  std::filesystem::create_directories(state);
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.native()));
  ASSERT_TRUE(OpenRecordFolder());
  const Path records = test::RecordFolder();
  EXPECT_EQ(records, state / "daverize/changes");
  EXPECT_EQ(std::filesystem::status(records).permissions(), std::filesystem::perms(0700));
  chmod(records.c_str(), 0770);
  EXPECT_FALSE(OpenRecordFolder());
  EXPECT_FALSE(FileChanges::Begin(scratch.Folder()));
  // A save goes on without its record, and says why.
  EXPECT_TRUE(Ok(SaveFile(scratch / "saved", "saved")));
  chmod(records.c_str(), 0700);
  // Where others could rename a folder on the way, they could put a folder of theirs in the records' place; in a
  // folder where only the owner of a name may rename it, they cannot.
  const std::pair<Path, mode_t> ways[] = {{records.parent_path(), 0777},
                                          {scratch / "shared", 0777},
                                          {scratch / "shared", 0757},
                                          {scratch / "shared", 01777}};
  for (const auto& [folder, mode] : ways) {
    struct stat usual;
    stat(folder.c_str(), &usual);
    chmod(folder.c_str(), mode);
    EXPECT_EQ(bool(OpenRecordFolder()), (mode & S_ISVTX) != 0) << folder << ' ' << std::oct << mode;
    chmod(folder.c_str(), usual.st_mode & 07777);
  }
  ASSERT_TRUE(OpenRecordFolder());
  // A link on the way, as a home folder on another disk, is followed where only the user could have made it, and the
  // way that it leads to must be as safe; the suite's own two folders are never links.
  std::filesystem::rename(state, scratch / "elsewhere");
  std::filesystem::create_directory_symlink(scratch / "elsewhere", state);
  EXPECT_TRUE(OpenRecordFolder());
  EXPECT_TRUE(FileChanges::Begin(scratch.Folder()));
  chmod((scratch / "elsewhere").c_str(), 0777);
  EXPECT_FALSE(OpenRecordFolder()) << "a link to a folder that others can write";
  chmod((scratch / "elsewhere").c_str(), 0755);
  std::filesystem::remove(state);
  std::filesystem::create_directory_symlink("../elsewhere", state);
  EXPECT_TRUE(OpenRecordFolder()) << "a relative link";
  chmod(scratch.Folder().c_str(), 0777);
  EXPECT_FALSE(OpenRecordFolder()) << "a relative link that leads up into a folder that others can write";
  chmod(scratch.Folder().c_str(), 0700);
  // In a sticky folder, as /tmp, a link of another's could be put in its place by its owner.
  std::filesystem::remove(state);
  chmod((scratch / "shared").c_str(), 01777);
  std::filesystem::create_directory_symlink(scratch / "elsewhere", state);
  // Only the system's administrator can give a link to another.
  if (lchown(state.c_str(), 65534, 65534) == 0) {
    EXPECT_FALSE(OpenRecordFolder()) << "another's link in a sticky folder";
    ASSERT_EQ(lchown(state.c_str(), geteuid(), getegid()), 0);
  }
  EXPECT_TRUE(OpenRecordFolder());
  chmod((scratch / "shared").c_str(), 0755);
  std::filesystem::remove(state);
  std::filesystem::rename(scratch / "elsewhere", state);
  for (const Path& own : {records, records.parent_path()}) {
    std::filesystem::rename(own, scratch / "moved");
    std::filesystem::create_directory_symlink(scratch / "moved", own);
    EXPECT_FALSE(OpenRecordFolder()) << own;
    std::filesystem::remove(own);
    std::filesystem::rename(scratch / "moved", own);
  }
  EXPECT_TRUE(OpenRecordFolder());
  qunsetenv("XDG_STATE_HOME");
}

// Hidden ones too.
QStringList Contents(const Path& folder) {
  QStringList names;
  for (const auto& entry : ListFolder(folder, DotNames::Included).ValueOr({})) names << entry.name;
  return names;
}

TEST(HeldFolder, FollowsNoLinkOnTheWayAndKeepsItsFolderWhenALinkIsSwappedIntoItsPlace) {
  const test::Scratch root;
  root.Write("elsewhere/theirs", "mine");
  root.Write("real/file", "");
  std::filesystem::create_directories(root / "real/inner");
  std::filesystem::create_directory_symlink(root / "elsewhere", root / "link");
  std::filesystem::create_directory_symlink(root / "elsewhere", root / "real/link");
  const std::tuple<std::vector<std::string>, Missing, int, const char*> cases[] = {
      {{"real", "inner"}, Missing::Fails, 0, nullptr},
      {{"link"}, Missing::Made, ELOOP, "link is a link, and nothing is written where it leads."},
      {{"link", "made"}, Missing::Made, ELOOP, "link is a link"},
      {{"real", "link"}, Missing::Made, ELOOP, "real/link is a link"},
      {{"real", "file"}, Missing::Made, ENOTDIR, "real/file"},
      {{"real", "missing"}, Missing::Fails, ENOENT, "real/missing"},
      {{"real", ".."}, Missing::Fails, EINVAL, "real/.."},
      {{"real", "new", "deeper"}, Missing::Made, 0, nullptr},
  };
  for (const auto& [names, missing, code, named] : cases) {
    const auto held = HeldFolder::Open(root.Folder(), names, missing);
    const std::string way = names.back();
    EXPECT_EQ(held ? 0 : held.Failure().code, code) << way;
    EXPECT_TRUE(!named || (!held && held.Failure().message.contains(named))) << way;
  }
  EXPECT_TRUE(IsFolder(root / "real/new/deeper"));
  EXPECT_EQ(Contents(root / "elsewhere"), QStringList{"theirs"});

  // A link swapped in after the folder was opened leads nothing astray: the writes stay in the folder that was held.
  const auto held = HeldFolder::Open(root.Folder(), {"real", "inner"}, Missing::Fails);
  ASSERT_TRUE(held);
  std::filesystem::rename(root / "real/inner", root / "real/moved");
  std::filesystem::create_directory_symlink(root / "elsewhere", root / "real/inner");
  ASSERT_TRUE(Ok(SaveFile(held->Through() / "new", "new")));
  const Result<void> failed = held->ShownAs(SaveFile(held->Through() / "missing/file", "x"));
  EXPECT_TRUE(!failed && failed.Failure().message.contains(PathText(root / "real/inner/missing/file")));
  EXPECT_FALSE(failed.Failure().message.contains("/proc/"));
  EXPECT_EQ(root.Read("real/moved/new"), "new");
  EXPECT_EQ(Contents(root / "elsewhere"), QStringList{"theirs"});
}

TEST(FileWatch, HearsEveryWayTheFileCanChangeAndWhatItHoldsThen) {
  using Change = std::function<void(const test::Scratch&)>;
  const auto save = [](const char* name, const char* bytes) {
    return [=](const test::Scratch& scratch) { ASSERT_TRUE(Ok(SaveFile(scratch / "theme" / name, bytes))); };
  };
  const Change nothing = [](const test::Scratch&) {};
  const Change old_file = [](const test::Scratch& scratch) { scratch.Write("theme/switches.ini", "old"); };
  const struct {
    const char* what;
    Change before, change;
    QByteArray heard;
  } cases[] = {
      {"saved over the old file", old_file, save("switches.ini", "new"), "new"},
      {"written for the first time", [](const test::Scratch& scratch) { scratch.Write("theme/other", ""); },
       save("switches.ini", "first"), "first"},
      {"saved under another letter case", [](const test::Scratch& scratch) { scratch.Write("theme/other", ""); },
       save("Switches.INI", "first"), "first"},
      {"replaced by a rename, as other programs save", old_file,
       [](const test::Scratch& scratch) {
         std::filesystem::rename(scratch.Write("theme/new", "new"), scratch / "theme/switches.ini");
       },
       "new"},
      {"rewritten in place", old_file,
       [](const test::Scratch& scratch) { std::ofstream(scratch / "theme/switches.ini", std::ios::trunc) << "new"; },
       "new"},
      {"removed", old_file,
       [](const test::Scratch& scratch) { ASSERT_TRUE(Ok(RemoveFile(scratch / "theme/switches.ini"))); }, "gone"},
      {"written in a folder that was missing", nothing,
       [](const test::Scratch& scratch) { scratch.Write("theme/switches.ini", "first"); }, "first"},
      {"saved in a folder that took the place of its own", old_file,
       [](const test::Scratch& scratch) {
         std::filesystem::rename(scratch / "theme", scratch / "old theme");
         scratch.Write("theme/switches.ini", "new");
       },
       "new"},
  };
  for (const auto& [what, before, change, heard] : cases) {
    SCOPED_TRACE(what);
    const test::Scratch scratch;
    before(scratch);
    const SuitePath file = SuitePath(scratch.Folder()) / "theme" / "switches.ini";
    QByteArray read;
    const FileWatch watch(file.Resolve(),
                          [&] { read = FileExists(file.Resolve()) ? ReadFile(file.Resolve()).ValueOr({}) : "gone"; });
    change(scratch);
    EXPECT_TRUE(test::Eventually([&] { return read == heard; }));
  }
}

TEST(ReadFile, RefusesWhatMightNeverEnd) {
  const test::Scratch scratch;
  mkfifo((scratch / "pipe").c_str(), 0600);
  EXPECT_FALSE(ReadFile(scratch / "pipe"));
  EXPECT_FALSE(ReadFile("/dev/zero"));
}

// A Return in the Save As box must not make a hidden file, such as a login script, nor one that reads other than it
// looks, as one does whose characters that turn the writing direction show a script's name backwards.
TEST(ProposedFileName, IsTheLastComponentNeitherHiddenNorEndingInBlanksOrDots) {
  const std::pair<const char*, const char*> cases[] = {{".bash_login", "bash_login"},
                                                       {".xsessionrc", "xsessionrc"},
                                                       {"..profile", "profile"},
                                                       {" . .bashrc", "bashrc"},
                                                       {"name. ", "name"},
                                                       {"report.pdf . .", "report.pdf"},
                                                       {"a..b .c", "a..b .c"},
                                                       {"../../.ssh/rc", "rc"},
                                                       {"..\\.\\x", "x"},
                                                       {"tab\there\n", "tab here"},
                                                       {"...", "-"},
                                                       {" ", "-"},
                                                       {"", "-"},
                                                       {"dir/", "-"},
                                                       {"dir/..", "-"},
                                                       {"invoice\u202Efdp.sh", "invoice fdp.sh"},
                                                       {"a\u2067b\u2069.txt\u202B", "a b .txt"},
                                                       {"\u202Dx\u202C", "x"},
                                                       {"invoice\u200Efdp.exe\u200F", "invoice fdp.exe"},
                                                       {"\u061Cpicture.jpg", "picture.jpg"},
                                                       {"\u0645\u062B\u0627\u0644.txt", "\u0645\u062B\u0627\u0644.txt"},
                                                       {"n\u00e4me \u200c.pdf", "n\u00e4me \u200c.pdf"}};
  for (const auto& [name, proposed] : cases) EXPECT_EQ(ProposedFileName(name, "-"), proposed) << name;
}

TEST(MountedVolumes, ListTheRootFirstAndARamDiskOnlyWhereUsersMountVolumes) {
  const test::Scratch scratch;
  const char* const lines[] = {
      "30 28 0:27 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=24678060k",
      "26 32 0:24 / /proc rw,relatime - proc proc rw",
      "40 32 0:30 / /run rw,nosuid shared:5 - tmpfs tmpfs rw,mode=755",
      "41 40 0:31 / /run/user/1000 rw,nosuid shared:6 - tmpfs tmpfs rw,mode=700,uid=1000",
      "42 32 0:32 / /tmp rw - tmpfs tmpfs rw",
      "43 27 0:33 / /sys/fs/cgroup ro - tmpfs tmpfs ro,mode=755",
      "44 32 0:34 / /mntx rw - tmpfs tmpfs rw",
      "45 32 0:35 / /mnt/x rw,relatime shared:9 - tmpfs tmpfs rw,size=1024k",
      "46 32 0:36 / /run/media/anna/Scratch\\040Pad rw - ramfs ramfs rw",
      "47 32 0:37 / /mnt/my\\040disk rw master:1 shared:2 - nfs4 host:/x rw",
      "48 32 0:38 / /media/back\\134up rw - cifs //host/share rw",
      "32 1 0:26 / / rw,relatime - overlay overlay rw,lowerdir=/l",
      "cut off",
  };
  QByteArray table;
  for (const char* line : lines) table += QByteArray(line) + '\n';
  const std::pair<const char*, std::optional<DriveType>> drives[] = {
      {"/", DriveType::Fixed},
      {"/media/back\\up", DriveType::Remote},
      {"/mnt/my disk", DriveType::Remote},
      {"/mnt/x", DriveType::RamDisk},
      {"/run/media/anna/Scratch Pad", DriveType::RamDisk}};
  const auto volumes = MountedVolumes(scratch.Write("mountinfo", table));
  ASSERT_EQ(volumes.size(), std::size(drives));
  for (size_t index = 0; index < volumes.size(); ++index) {
    EXPECT_EQ(volumes[index].mount_point, drives[index].first);
    EXPECT_EQ(ClassifyVolume(volumes[index]), drives[index].second) << drives[index].first;
  }
}

}  // namespace
}  // namespace platform
