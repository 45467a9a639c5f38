#include <QProcess>

#include "science/item_changes.h"
#include "science/item_index.h"
#include "science/unzip.h"
#include "science/zip_files.h"
#include "support/support.h"

namespace science {
namespace {

using test::Ok;

// Each file starts out holding its own name, which then shows where it went.
class ScienceTest : public testing::Test {
 protected:
  void Make(const QStringList& names) {
    for (const QString& name : names) scratch.Write(platform::PathFromText("c/" + name), name.toUtf8());
  }
  QStringList Content(const char* name = "c") const {
    QStringList files;
    for (const auto& file : platform::ListFiles(scratch / name).ValueOr({}))
      files << file.name + '=' + *platform::ReadFile(file.path);
    files.sort();
    return files;
  }
  int Shell(const QString& command) const {
    return QProcess::execute("sh", {"-c", "cd " + platform::PathText(scratch.Folder()) + " && " + command});
  }
  Result<void> Import(const char* archive, QStringList passwords = {}) {
    told_wrong.clear();
    const UnzipQuestions ask{[](const QString&) { return Overwrite::No; },
                             [&](bool wrong) {
                               told_wrong << wrong;
                               return passwords.isEmpty() ? QString() : passwords.takeFirst();
                             }};
    return UnzipArchive(scratch / archive, TRY(ListMembers(scratch / archive)), scratch / "in", ask, report);
  }

  test::Scratch scratch;
  const Path folder = scratch / "c";
  QStringList lines;
  // For each question of the password, whether it was told that the one before was wrong.
  QList<bool> told_wrong;
  const Report report = [this](const QString& line) { lines << line; };
};

TEST_F(ScienceTest, SavingRenumbersItsOwnMediaAndSparesUnlistedAndForeignFiles) {
  Make({"Mars.txt", "Mars.jpg", "Mars-00000001.jpg", "Mars-Moons.txt", "Mars-Moons.jpg"});
  Draft draft = DraftOf(ReadItem(folder / "Mars.txt"));
  ASSERT_EQ(draft.media, Paths({folder / "Mars.jpg", folder / "Mars-00000001.jpg"}));
  draft.text = "red";
  const QStringList before = Content();
  draft.media = {draft.media[1], scratch / "vanished.jpg"};
  EXPECT_FALSE(SaveItem(draft));
  EXPECT_EQ(Content(), before);

  draft.media.pop_back();
  ASSERT_TRUE(Ok(SaveItem(draft)));
  EXPECT_EQ(Content(),
            QStringList({"Mars-00000002.jpg=Mars.jpg", "Mars-Moons.jpg=Mars-Moons.jpg", "Mars-Moons.txt=Mars-Moons.txt",
                         "Mars.jpg=Mars-00000001.jpg", "Mars.txt=red\r\n"}));
}

TEST_F(ScienceTest, NamesCannotSteerPathsAndDeletingSparesANamesake) {
  Make({"St. Louis.txt", "St. Paul.txt", "Mars.txt"});
  for (const char* name : {"MARS", "../x", "a*", "a.b", "a\tb"}) EXPECT_FALSE(NewDraft(folder, name)) << name;
  ASSERT_TRUE(Ok(DeleteItem(folder / "St. Louis.txt")));
  EXPECT_EQ(Content(), QStringList({"Mars.txt=Mars.txt", "St. Paul.txt=St. Paul.txt"}));
}

TEST_F(ScienceTest, ASearchNeedsEveryWordHoweverMany) {
  scratch.Write("c/a.txt", "a b c d e,f\r\ng h i j ÉLAN");
  scratch.Write("c/b.txt", "a b c d e f g h i j");
  const Index found = SearchWords({scratch / "none", folder}, "j i h g f e d c b a élan", [](int) {});
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].text_file, folder / "a.txt");
}

TEST_F(ScienceTest, UnzipReadsOursAndWeReadZipsWithAPassword) {
  Make({"Άρης.txt", "Άρης-1.jpg", "Other.txt"});
  ASSERT_TRUE(Ok(ZipFiles(scratch / "ours.zip", *FilesToExport(folder, {"Άρης.txt"}), report)));
  ASSERT_EQ(Shell("unzip -q ours.zip -d out && zip -qj -P secret theirs.zip out/*"), 0);
  ASSERT_TRUE(Ok(Import("theirs.zip", {"wrong"})));
  EXPECT_EQ(Content("in"), QStringList());
  EXPECT_EQ(told_wrong.mid(0, 2), QList<bool>({false, true}));
  ASSERT_TRUE(Ok(Import("theirs.zip", {"wrong", "secret"})));
  EXPECT_EQ(Content("in"), QStringList({"Άρης-1.jpg=Άρης-1.jpg", "Άρης.txt=Άρης.txt"}));
  EXPECT_EQ(told_wrong, QList<bool>({false, true}));
}

TEST_F(ScienceTest, AnArchiveThatCannotBeReadIsSaidToBeDamagedAndAPipeIsNotRead) {
  ASSERT_EQ(Shell("printf 'no archive' > broken.zip && mkfifo pipe.zip && touch a.txt && zip -q ours.zip a.txt"), 0);
  const std::pair<const char*, const char*> cases[] = {{"ours.zip", ""},
                                                       {"broken.zip", " (damaged: Not a zip archive)"},
                                                       {"pipe.zip", " (damaged: not a file)"},
                                                       {"missing.zip", " (damaged: No such file or directory)"}};
  for (const auto& [name, note] : cases) EXPECT_EQ(DamageNote(scratch / name), note) << name;
  EXPECT_FALSE(ListMembers(scratch / "pipe.zip"));
}

TEST_F(ScienceTest, AHostileArchiveWritesOnlyItsSoundMembers) {
  scratch.Write("make.py", R"(
import os, zipfile
with zipfile.ZipFile("bad.zip", "w") as archive:
    for name in ("../up", "..\\up", os.getcwd() + "/absolute", "c:/drive", "out/through", "good"):
        archive.writestr(zipfile.ZipInfo(name), "x")
    archive.writestr("damaged", "CONTENT")
    link = zipfile.ZipInfo("link")
    link.external_attr = 0o120777 << 16
    archive.writestr(link, "..")
data = open("bad.zip", "rb").read().replace(b"CONTENT", b"CONTEMT")
open("bad.zip", "wb").write(data))");
  ASSERT_EQ(Shell("mkdir in && ln -s .. in/out && /usr/bin/python3 make.py"), 0);
  ASSERT_TRUE(Ok(Import("bad.zip")));
  EXPECT_EQ(lines.filter("skipped").size(), 7);
  EXPECT_EQ(Content("in"), QStringList({"good=x"}));
  EXPECT_EQ(Content(".").size(), 2);
  EXPECT_FALSE(Import("make.py"));
}

}  // namespace
}  // namespace science
