#include <sys/stat.h>

#include <ctime>

#include "platform/files/file_io.h"
#include "platform/files/ini_file.h"
#include "support/support.h"

namespace platform {
namespace {

using test::Ok;

TEST(IniDocument, ReadsTheFirstMatchInAnyCaseTrimmedAndUnquoted) {
  const IniDocument document(
      "stray=1\n[Main]\r\n  Sound = False \n;hidden=1\nquoted=\" a,b \"\nempty=\ngone=NotFound\n"
      "sound=second\nlong=" +
      QByteArray(40000, 'x') + "\n[MAIN]\nlater=1");
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"SOUND", "False"}, {"quoted", " a,b "}, {"empty", ""}, {"long", QString(40000, 'x')},
      {"gone", {}},       {";hidden", {}},     {"later", {}}, {"stray", {}}};
  for (const auto& [key, value] : cases) EXPECT_EQ(document.ReadIniValue("main", key), value) << key;
  EXPECT_EQ(IniDocument("[a]\n01=x\n02=y\n04=z").NumberedValues("a"), QStringList({"x", "y"}));
}

TEST(IniDocument, AWriteChangesNoOtherByte) {
  IniDocument document("; caf\xC3\xA9\n[A]\nkey = old \nbare=\n\n; next\n[B]\nlast=1");
  ASSERT_TRUE(Ok(document.Set("a", "KEY", "new")));
  ASSERT_TRUE(Ok(document.Set("a", "bare", "1")));
  ASSERT_TRUE(Ok(document.Set("a", "added", " padded")));
  ASSERT_TRUE(Ok(document.Set("C", "k", "\"v\"")));
  EXPECT_EQ(document.Bytes(),
            "; caf\xC3\xA9\n[A]\nkey = new \nbare=1\nadded=\" padded\"\n\n; next\n[B]\nlast=1\n[C]\nk=\"\"v\"\"\n");
  EXPECT_EQ(IniDocument(document.Bytes()).Value("c", "k"), "\"v\"");
}

TEST(IniDocument, RefusesWhatWouldAddLinesOrNotReadBack) {
  const std::array<const char*, 3> cases[] = {{"a\n[b]", "k", "v"}, {"a", "k\r", "v"}, {"a", "k", "v\nx=1"},
                                              {"a", "k=x", "v"},    {"a", ";k", "v"},  {"a", "", "v"}};
  for (const auto& [section, key, value] : cases) {
    IniDocument document;
    EXPECT_FALSE(document.Set(section, key, value)) << key;
    EXPECT_EQ(document.Bytes(), "");
  }
}

TEST(IniFile, SeesEveryChangeAndDeletesAKeyASectionOrTheFile) {
  const test::Scratch scratch;
  IniFile file(scratch / "a.ini");
  ASSERT_TRUE(Ok(file.DeleteIniSetting("none", "none")));
  EXPECT_FALSE(FileExists(scratch / "a.ini"));
  for (const char* value : {"0", "1", "2", "3"}) {
    scratch.Write("a.ini", QByteArray("[A]\r\nx=1\r\n[B]\r\ny=1\r\nz=") + value + "\r\n");
    EXPECT_EQ(file.ReadIniValue("B", "z"), value);
  }
  ASSERT_TRUE(Ok(file.DeleteIniSetting("a")));
  ASSERT_TRUE(Ok(file.DeleteIniSetting("b", "Y")));
  EXPECT_EQ(scratch.Read("a.ini"), "[B]\r\nz=3\r\n");
  ASSERT_TRUE(Ok(file.DeleteIniSetting("", "z")));
  EXPECT_FALSE(FileExists(scratch / "a.ini"));
  EXPECT_FALSE(file.WriteIniValue("A", "x", "1\n"));
  EXPECT_FALSE(IniFile(scratch / "no folder/a.ini").WriteIniValue("A", "x", "1"));
}

TEST(IniFile, AMissingFileIsSeenAsSoonAsItAppearsInAnySpellingAtAnyLevel) {
  const test::Scratch scratch;
  scratch.Write("Themes/Default/x", "");
  scratch.Write("Other/Sub/x", "");
  // Only folders that have stood still for a while are trusted to keep a file missing.
  ASSERT_TRUE(test::Eventually([&] {
    struct stat status;
    return stat((scratch / "Other/Sub").c_str(), &status) == 0 && std::time(nullptr) > status.st_ctim.tv_sec + 2;
  }));
  const IniFile spelt(SuitePath(scratch.Folder(), "\\themes\\DEFAULT\\a.ini"));
  const IniFile deeper(SuitePath(scratch.Folder(), "\\other\\SUB\\b.ini"));
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(spelt.ReadIniValue("S", "k"), std::nullopt);
    EXPECT_EQ(deeper.ReadIniValue("S", "k"), std::nullopt);
  }
  scratch.Write("Themes/Default/A.INI", "[S]\nk=1\n");
  EXPECT_EQ(spelt.ReadIniValue("S", "k"), "1");
  scratch.Write("other/SUB/b.ini", "[S]\nk=2\n");
  EXPECT_EQ(deeper.ReadIniValue("S", "k"), "2");
}

}  // namespace
}  // namespace platform
