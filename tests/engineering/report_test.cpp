#include "engineering/system_report.h"
#include "platform/files/file_io.h"
#include "platform/system/program_version.h"
#include "support/support.h"

namespace engineering {
namespace {

using namespace platform;
using namespace std::chrono_literals;

TEST(SystemReport, LaysOutMemoryProgramsAndDrivesInTwoColumns) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("E.skn", "[INFO]\n12=RAM\n20=A label that is far too long\n21=Drive\n31=Net\n32=None");
  const Drive disk{"/", DriveType::Fixed, {12345, 45}, "", 0x1A2B3C};
  const Drive dead{"/mnt", DriveType::Remote, {}, "unseen", 7};
  const SystemFacts facts{
      {.total_physical = quint64{24} << 30}, {{"a.exe", "2.0.0.0", {2026, 1, 2}}, {"b.exe", "2.1.0.0"}}, {disk, dead}};
  const framework::Skin skin(SuitePath(scratch / "suite/Themes/Default"), "E");
  const QStringList lines = SystemReport(facts, skin, {24});
  const std::tuple<int, QString, QString> cases[] = {{11, "RAM", "             25,165,824K"},
                                                     {12, "", QString(23, ' ') + 'K'},
                                                     {16, "a.exe", "Version 2.0.0.0 20260102"},
                                                     {17, "b.exe", "2.1.0.0"},
                                                     {23, "A label that is far too ", "1"},
                                                     {27, "", "12.345 Bytes"},
                                                     {28, "", "    45 Bytes"},
                                                     {29, "", "NoName"},
                                                     {30, "", "001A-2B3C"},
                                                     {36, "", "None"},
                                                     {37, "", "0000-0000"}};
  ASSERT_EQ(lines.size(), 38);
  for (const auto& [line, label, value] : cases)
    EXPECT_EQ(lines[line], label.leftJustified(25) + value.leftJustified(24));
  EXPECT_EQ(lines[33], QString(25, ' ') + "Net");
  EXPECT_EQ(SystemReport(facts, skin, Columns::Fitting(10, 7)).front(), " ");
}

TEST(DriveSurvey, ADeadMountHoldsUpNoOther) {
  std::promise<void> never;
  DriveSurvey survey({{"/dead", "host:/x", "nfs"}, {"/", "overlay", "overlay"}},
                     [dead = never.get_future().share()](const Path& root) {
                       if (root == "/dead") dead.wait();
                       return DriveSpace{9, 1, 5};
                     });
  EXPECT_TRUE(test::Eventually([&] { return !survey.Wait(1ms) && survey.Drives()[1].space.total == 9; }));
  EXPECT_EQ(survey.Drives()[0].type, DriveType::Remote);
}

TEST(GetFileVersion, ReadsTheSectionAndSurvivesABrokenFile) {
  const test::Scratch scratch;
  const Path launcher = PathFromText(qEnvironmentVariable("DAVERIZE_BUILD")) / "bin/daverize";
  EXPECT_EQ(GetFileVersion(launcher), "2.0.0.0");
  EXPECT_EQ(GetFileVersion("/bin/sh"), "");
  EXPECT_EQ(GetFileVersion(scratch.Write("cut", *ReadFileStart(launcher, 999))), "N/A");
}

}  // namespace
}  // namespace engineering
