#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QCryptographicHash>

#include "framework/layout_entry.h"
#include "platform/base/descriptor.h"
#include "platform/files/file_io.h"
#include "support/support.h"

namespace framework {
namespace {

TEST(LeadingNumber, StopsAtTheFirstForeignCharacterAndRoundsHalvesToEven) {
  const std::pair<QString, int> cases[] = {{"12px", 12}, {"1 2", 12}, {"&H10", 16}, {"&o17", 15},        {"2.5", 2},
                                           {"3.5", 4},   {"-.6", -1}, {"", 0},      {"1e30", INT32_MAX}, {"nan", 0}};
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingWholeNumber(text), number) << text.toStdString();
}

TEST(Values, WhatCannotBeConvertedCountsAsMissing) {
  const std::pair<QString, std::optional<bool>> switches[] = {
      {"tRUE", true}, {"0", false}, {"-1", true}, {"yes", {}}, {"", {}}};
  for (const auto& [text, on] : switches) EXPECT_EQ(ParseSwitch(text), on) << text.toStdString();
  EXPECT_EQ(ParseWholeNumber(u"12px"), std::nullopt);
  EXPECT_EQ(ColourOf(Fields("300, 128 ,0")), QColor(255, 128, 0));
  EXPECT_EQ(ColourOf(Fields("1,2")), std::nullopt);
  EXPECT_EQ(Fields("1,2,3").Rectangle(), std::nullopt);
}

TEST(LayoutEntry, PlacesFromTheEdgesByTheRulesOfItsKind) {
  const std::tuple<QString, Placement, QRect> cases[] = {
      {"0,0,0,0", kPicturePlacement, {0, 0, 800, 600}},
      {"-100,-50,0,0", kPicturePlacement, {700, 550, 100, 50}},
      {"-10%,50%,5%,25%", kPicturePlacement, {720, 300, 40, 150}},
      {"50%,0,50%,-10", kControlPlacement, {50, 0, 50, 590}},
      {"10,10,-10,0", kButtonPlacement, {10, 10, 780, 0}},
      {"700,0,-200,99999999", kButtonPlacement, {700, 0, 0, 16000}},
  };
  for (const auto& [place, placement, rect] : cases) {
    EXPECT_EQ(*(LayoutEntry{"", 1, Fields("name,P," + place), {800, 600}}.Place(placement)), rect);
  }
  EXPECT_EQ(SizedOnScreen({10, 20, -10, 0}, {1024, 768}), QRect(10, 20, 1004, 768));
}

TEST(Skin, TheFlagComesFromTheOverrideAndProtectsWhenUnreadable) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("App.skn",
                         "[A]\n01=,B,,,,,,,False,x\n02=,B,,,,,,,True,x\n03=,B,,,,,,,maybe,x\n04=,B,,,,,,,0,x");
  scratch.WriteThemeFile("APP.INI", "[A]\n01=,B,,,,,,,true,x\n02=");
  const Skin skin = Suite("App", scratch.Options()).ChooseSkin(1024);
  const bool flags[] = {true, true, true, false, false};
  for (int number = 1; const bool flag : flags) EXPECT_EQ(skin.ReadButtonPasswordFlag("A", number++), flag) << number;
}

TEST(Suite, DISABLED_ChildSavesASettingAndAnOverride) {
  const SuiteOptions options{.config_folder = test::KilledFolder() / "config",
                             .suite_folder = test::KilledFolder() / "suite",
                             .shipped_folder = {}};
  Suite suite("App", options);
  ASSERT_TRUE(test::Ok(suite.Store().Write("A", "b", "new")));
  ASSERT_TRUE(test::Ok(suite.ChooseSkin(1024).OverrideFile().WriteIniValue("A", "01", "new")));
}

TEST(Suite, AStartClearsWhatSavesKilledAtAnyStepLeftOfTheStoreAndTheSkins) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("App.skn", "[A]\n01=old\n");
  test::KilledAtEachStep(
      "Suite.DISABLED_ChildSavesASettingAndAnOverride", scratch.Folder(), [] {},
      [&](int step, const std::string& call) {
        Suite suite("App", scratch.Options());
        const QString setting = suite.Store().Read("A", "b");
        EXPECT_TRUE(setting.isEmpty() || setting == "new") << step << call;
        for (const char* folder : {"config", "suite"}) {
          EXPECT_EQ(test::HiddenFiles(scratch / folder), std::vector<std::string>()) << step << call;
        }
      });
  const platform::Path theirs = scratch.Write("suite/Themes/Default/.saving-1", "theirs");
  const platform::Descriptor held(open(theirs.c_str(), O_RDONLY));
  flock(held.Number(), LOCK_EX);
  // A name of the suite's shape that no record of its own claims is someone else's file.
  const platform::Path alike = scratch.Write("config/.saving-2", "someone's");
  Suite("App", scratch.Options());
  EXPECT_TRUE(platform::FileExists(theirs));
  EXPECT_EQ(scratch.Read("config/.saving-2"), "someone's");
}

// The volume has room for the theme but not for the guide, then for both, then not for a new version of the guide.
TEST(Suite, AStartThatCannotCopyTheShippedFilesSaysWhyAndLacksItsThemeUntilACopyIsFinished) {
  const test::ScratchSuite scratch;
  const auto ship = [&](const QByteArray& guide) {
    const std::pair<QByteArray, QByteArray> files[] = {{"Themes/Default/App.skn", "[A]\n"}, {"Guide/index.htm", guide}};
    QByteArray list;
    for (const auto& [name, content] : files) {
      scratch.Write(("shipped/" + name).constData(), content);
      list += QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  " + name + '\n';
    }
    scratch.Write("shipped/.shipped", list);
  };
  SuiteOptions options = scratch.Options();
  options.shipped_folder = scratch / "shipped";
  test::WithOwnMounts([&] {
    const platform::Path suite_folder = test::MountSmallVolume(scratch / "suite", "1m");
    const auto resize = [&](const char* size) {
      ASSERT_EQ(mount(nullptr, suite_folder.c_str(), nullptr, MS_REMOUNT, (std::string("size=") + size).c_str()), 0);
    };
    const auto expect_start = [&](std::optional<bool> lacking) {
      const Suite suite("App", options);
      EXPECT_EQ(suite.LacksItsTheme(), lacking.value_or(false));
      if (!lacking) {
        EXPECT_FALSE(suite.CopyFailure());
        return;
      }
      ASSERT_TRUE(suite.CopyFailure());
      test::ExpectToldOfAFullDisk(suite.CopyFailure()->message, {platform::PathText(suite_folder / "Guide")});
    };
    ship(QByteArray(2'000'000, 'g'));
    expect_start(true);
    resize("4m");
    expect_start({});
    EXPECT_EQ(scratch.Read("suite/Guide/index.htm"), QByteArray(2'000'000, 'g'));
    ship(QByteArray(3'000'000, 'h'));
    expect_start(false);
    EXPECT_EQ(scratch.Read("suite/Guide/index.htm"), QByteArray(2'000'000, 'g'));
  });
}

TEST(Suite, AStartActsOnNothingThatTheFoldersItTidiesHold) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("App.skn", "[A]\n01=old\n");
  const platform::Path program = scratch / "program";
  ASSERT_TRUE(platform::MakeFolder(program / "Themes/Default"));
  ASSERT_TRUE(test::Ok(Suite("App", scratch.Options())
                           .Store()
                           .Write("Default", "ProgramDir", QString::fromStdString(program.native()))));
  test::Planted planted(scratch / "VICTIM");
  for (const char* folder : {"config", "suite", "suite/Themes/Default", "program", "program/Themes/Default"}) {
    planted.In(scratch / folder);
  }
  const Suite suite("App", scratch.Options());
  EXPECT_EQ(suite.ProgramDir().Resolve(), program);
  EXPECT_TRUE(planted.Untouched());
}

TEST(Suite, ChoosesAWidthSkinOnlyWithABackgroundAndLogsOnlyWhenAsked) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("app1024.skn", "[DEFAULT]\nBackGround=0,0,0");
  scratch.WriteThemeFile("App800.skn", "[DEFAULT]\n");
  SuiteOptions options = scratch.Options();
  options.clock = [] { return QDateTime({2006, 9, 8}, {14, 3, 7}); };
  const Suite quiet("App", options);
  EXPECT_EQ(quiet.ChooseSkin(1024).SkinName(), "App1024");
  EXPECT_EQ(quiet.ChooseSkin(800).SkinName(), "App");

  scratch.WriteThemeFile("Daverize.skn", "[DEFAULT]\nDebug=True");
  quiet.WriteDebugLog("unheard");
  Suite("App", options).WriteDebugLog("ready");
  EXPECT_EQ(scratch.Read("suite/debug.txt"), "2006-09-08 14:03:07 App: ready\r\n");
}

TEST(Suite, WritesTheDebugLogForTheUserAloneAndNeverThroughALink) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("Daverize.skn", "[DEFAULT]\nDebug=True");
  const platform::Path log = scratch / "suite/debug.txt";
  const std::tuple<const char*, bool, const char*> links[] = {
      {"theirs", false, "is a link"}, {"missing", false, "is a link"}, {"theirs", true, "is a hard link"}};
  for (const auto& [target, hard, said] : links) {
    const Suite suite("App", scratch.Options());
    scratch.Write("theirs", "mine\n");
    hard ? std::filesystem::create_hard_link(scratch / target, log)
         : std::filesystem::create_symlink(scratch / target, log);
    testing::internal::CaptureStderr();
    suite.WriteDebugLog("ready");
    suite.WriteDebugLog("again");
    const QString complaints = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(complaints.count(platform::PathText(log) + " " + said), 1) << complaints.toStdString();
    EXPECT_EQ(scratch.Read("theirs"), "mine\n") << target;
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing")) << target;
    std::filesystem::remove(log);
  }
  Suite("App", scratch.Options()).WriteDebugLog("ready");
  struct stat status;
  ASSERT_EQ(stat(log.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600);
}

TEST(Suite, TakesAPasswordChangedByAnotherProgramAtOnceAndKeepsItWhileTheStoreCannotBeRead) {
  const test::ScratchSuite scratch;
  Suite settings("Security", scratch.Options());
  Suite other("Explorer", scratch.Options());
  ASSERT_TRUE(test::Ok(settings.SavePassword("tulip42")));
  EXPECT_TRUE(other.IsPassword("tulip42"));
  ASSERT_TRUE(test::Ok(settings.SavePassword("rose77")));
  for (Suite* program : {&settings, &other}) {
    EXPECT_TRUE(program->IsPassword("rose77"));
    EXPECT_FALSE(program->IsPassword("tulip42"));
  }

  const platform::Path store = scratch / "config/settings.ini";
  std::filesystem::rename(store, scratch / "config/kept.ini");
  std::filesystem::create_directory(store);
  EXPECT_TRUE(other.IsPassword("rose77"));
  EXPECT_FALSE(other.IsPassword(""));
  EXPECT_TRUE(other.HasPassword());
}

TEST(Suite, GivesEachRunningInstanceTheLowestNumberThatNoOtherHolds) {
  const test::ScratchSuite scratch;
  auto first = std::make_unique<Suite>("Popup", scratch.Options());
  Suite second("Popup", scratch.Options());
  Suite other("Alert", scratch.Options());
  EXPECT_EQ(first->ClaimInstanceNumber(), 0);
  EXPECT_EQ(second.ClaimInstanceNumber(), 1);
  EXPECT_EQ(other.ClaimInstanceNumber(), 0);
  first.reset();
  EXPECT_EQ(Suite("Popup", scratch.Options()).ClaimInstanceNumber(), 0);
  EXPECT_EQ(Suite("Popup", scratch.Options()).ClaimInstanceNumber(), 0);
}

// The voice program asks so, and a program that starts meanwhile must still find its claim free.
TEST(Suite, KnowsAProgramAsRunningByTheClaimThatItHoldsWhateverTheCaseOfItsWord) {
  const test::ScratchSuite scratch;
  const Suite voice("Vocara", scratch.Options());
  auto launcher = std::make_unique<Suite>("", scratch.Options());
  auto organiser = std::make_unique<Suite>("Tavlo", scratch.Options());
  auto notice = std::make_unique<Suite>("Popup", scratch.Options());
  EXPECT_FALSE(voice.IsRunning("daverize"));
  ASSERT_TRUE(launcher->ClaimSingleInstance());
  ASSERT_TRUE(organiser->ClaimSingleInstance());
  EXPECT_EQ(notice->ClaimInstanceNumber(), 0);
  const std::pair<const char*, bool> asked[] = {{"daverize", true}, {"DAVERIZE", true}, {"tavlo", true},
                                                {"Popup", true},    {"Tav", false},     {"Explorer", false}};
  for (const auto& [word, running] : asked) EXPECT_EQ(voice.IsRunning(word), running) << word;
  EXPECT_FALSE(Suite("Tavlo", scratch.Options()).ClaimSingleInstance());

  organiser.reset();
  notice.reset();
  EXPECT_FALSE(voice.IsRunning("Tavlo"));
  EXPECT_FALSE(voice.IsRunning("Popup"));
  EXPECT_TRUE(voice.IsRunning("daverize"));
  EXPECT_TRUE(Suite("Tavlo", scratch.Options()).ClaimSingleInstance());
}

}  // namespace
}  // namespace framework
