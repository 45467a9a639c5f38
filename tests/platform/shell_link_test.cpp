#include "platform/launch/shell_link.h"

#include <sys/stat.h>

#include "platform/files/file_io.h"
#include "platform/launch/opener.h"
#include "support/support.h"

namespace platform {
namespace {

TEST(ShellLink, KeepsEveryFieldAndEveryByteOfTheTargetAndNeverReplacesAFile) {
  const test::Scratch scratch;
  const ShellLink link{"/a\\b|\n\xFF/é.txt", "-x \"y z\"", "Ωμέγα", 0x0641, 3, "/work", "/icon.png", -2};
  scratch.Write("weblnk", "mine");
  for (const auto& [given, made] : {std::pair("weblnk", "weblnk.lnk"), std::pair("A.LNK", "A.LNK")}) {
    EXPECT_TRUE(test::Ok(CreateShortcut(scratch / given, link)));
    EXPECT_EQ(CreateShortcut(scratch / given, {.target = "/other"}).Failure().code, EEXIST);
    EXPECT_EQ(ReadShortcut(scratch / made).ValueOr({}), link);
  }
  EXPECT_EQ(scratch.Read("weblnk"), "mine");
}

TEST(ShellLink, FindsTheTargetOfALinkFromAnotherSystemByItsRelativePathUnlessThatHoldsANul) {
  const test::Scratch scratch;
  const Path target = scratch.Write("Docs/Café.txt", "");
  const QByteArray header =
      QByteArray::fromHex("4c000000 0114020000000000c000000000000046 09000000").leftJustified(76, 0);
  const QByteArray id_list = QByteArray::fromHex("0600 04001f00 0000");
  scratch.Write("a.lnk", header + id_list + QByteArray::fromHex("0f00") + ".\\docs\\CAF\xC9.txt");
  EXPECT_TRUE(std::filesystem::equivalent(ReadShortcut(scratch / "a.lnk").ValueOr({}).target, target));
  scratch.Write("b.lnk", header + id_list + QByteArray::fromHex("1100") + QByteArray(".\\docs\\CAF\xC9.txt\0x", 17));
  EXPECT_FALSE(ReadShortcut(scratch / "b.lnk"));
}

TEST(ShellLink, RefusesACutFileAndSurvivesAnyDamagedByte) {
  const test::Scratch scratch;
  ASSERT_TRUE(test::Ok(CreateShortcut(scratch / "a", {.target = "/t", .arguments = "x"})));
  const QByteArray whole = scratch.Read("a.lnk");
  const qsizetype closing_block = 4;
  for (qsizetype at = 0; at < whole.size() - closing_block; ++at) {
    EXPECT_FALSE(ReadShortcut(scratch.Write("b.lnk", whole.left(at)))) << at;
    const auto link = ReadShortcut(scratch.Write("b.lnk", QByteArray(whole).replace(at, 1, "\xFF")));
    EXPECT_TRUE(!link || link->target.is_absolute()) << at;
  }
}

TEST(Opener, FollowsLinksButNotInCirclesAndNotesDocumentsAsRecent) {
  const test::Scratch scratch;
  const QByteArray recorder =
      "#!/bin/sh\nprintf '%s|' \"${PWD##*/}\" \"$@\" > " + QByteArray((scratch / "log").c_str());
  for (const char* name : {"path/tool", "path/xdg-open"}) chmod(scratch.Write(name, recorder).c_str(), 0755);
  const Path own = scratch.Write("recent/own.txt.lnk", "no link");
  const Path document = scratch.Write("suite/a.txt", "");
  const std::pair<const char*, ShellLink> links[] = {
      {"tool", {.target = scratch / "path/tool", .arguments = "1", .working_folder = scratch / "recent"}},
      {"chain", {.target = scratch / "tool.lnk", .arguments = "\"2 3\""}},
      {"document", {document}},
      {"recent/a.txt", {"/older/a.txt"}},
      {"loop", {scratch / "loop.lnk"}},
      {"lost", {scratch / "nothing"}}};
  for (const auto& [name, link] : links) ASSERT_TRUE(test::Ok(CreateShortcut(scratch / name, link)));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  const Opener opener(
      scratch / "suite", scratch / "bin", [&] { return scratch / "recent"; }, {}, Associations({}, {}));

  EXPECT_TRUE(test::Ok(opener.OpenPath(scratch / "chain.lnk", {"4"})));
  EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log") == "recent|1|2 3|4|"; }));
  for (const auto& [opened, handed] :
       {std::pair(scratch / "document.lnk", document), std::pair(scratch.Write("own.txt", ""), scratch / "own.txt")}) {
    EXPECT_TRUE(test::Ok(opener.OpenPath(opened)));
    const QByteArray call = "suite|" + QByteArray(handed.c_str()) + '|';
    EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log") == call; }));
  }
  EXPECT_EQ(ReadShortcut(scratch / "recent/a.txt.lnk").ValueOr({}).target, document);
  EXPECT_EQ(scratch.Read(own), "no link");
  EXPECT_EQ(ListFolder(scratch / "recent")->size(), 2);
  EXPECT_EQ(opener.OpenPath(scratch / "loop.lnk").Failure().code, ELOOP);
  EXPECT_EQ(opener.OpenPath(scratch / "lost.lnk").Failure().code, ENOENT);
  EXPECT_EQ(opener.OpenPath(own).Failure().code, EINVAL);
  qputenv("PATH", path);
}

}  // namespace
}  // namespace platform
