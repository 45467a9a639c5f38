#include <QUrl>
#include <fstream>

#include "platform/base/text.h"
#include "platform/files/file_io.h"
#include "platform/launch/desktop_tools.h"
#include "shell/quick_launch.h"
#include "shell/run_history.h"
#include "shell/start_menu.h"
#include "shell/startup_programs.h"
#include "support/support.h"

namespace shell {
namespace {

using namespace platform;
using test::Ok;

constexpr auto kRunMRU = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU)";
constexpr auto kRun = R"(Software\Microsoft\Windows\CurrentVersion\Run)";

QStringList Texts(const ActionRows& rows) {
  QStringList texts;
  for (const ActionRow& row : rows) texts.append(row.text);
  return texts;
}

QByteArray Entry(const QByteArray& lines) { return "[Desktop Entry]\nType=Application\n" + lines + "\nExec=true\n"; }

class ShellLists : public testing::Test {
 protected:
  ShellLists() {
    SetVariable("XDG_CONFIG_HOME", scratch / "own");
    SetVariable("XDG_CONFIG_DIRS", scratch / "system");
    SetVariable("XDG_CURRENT_DESKTOP", "Some:XFCE");
    SetVariable("PATH", (scratch / "bin").native() + ':' + qgetenv("PATH").toStdString());
  }
  ~ShellLists() override {
    for (const auto& [name, value] : variables_) qputenv(name, value);
  }

  void SetVariable(const char* name, const std::string& value) {
    variables_.emplace_back(name, qgetenv(name));
    qputenv(name, value.c_str());
  }

  // A program that notes its name and arguments.
  QString Program(const Path& name) {
    const QByteArray notes = (scratch / "started").c_str();
    const Path file = scratch.Write(name, "#!/bin/sh\necho \"${0##*/}:$*\" >> " + notes + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return PathText(file);
  }
  QStringList Started(qsizetype count) {
    QStringList lines;
    test::Eventually(
        [&] { return (lines = SplitLines(ReadTextFile(scratch / "started").ValueOr({}))).size() >= count; });
    lines.sort();
    return lines;
  }

  test::ScratchSuite scratch;
  framework::Suite suite{"Shell", scratch.Options()};
  Registry& registry = suite.Registry();

 private:
  std::vector<std::pair<const char*, QByteArray>> variables_;
};

TEST_F(ShellLists, ANewRunHistoryKeepsTheLatest26Commands) {
  QStringList latest;
  for (int number = 0; number < 30; ++number) {
    latest.prepend(QString(R"("my tool" "%1")").arg(number));
    ASSERT_TRUE(Ok(RunHistory(registry).Record(latest.front())));
  }
  ASSERT_TRUE(Ok(RunHistory(registry).Record(latest[5])));
  EXPECT_EQ(RunHistory(registry).LoadRunHistory(), latest.first(26));
}

TEST_F(ShellLists, AStoredRunHistoryReusesItsOldestLetter) {
  ASSERT_TRUE(Ok(registry.SaveRegValues(HKEY_CURRENT_USER, kRunMRU,
                                        {{"MRUList", "cdab"}, {"a", "edit\\1"}, {"b", "calc\\1"}, {"c", "x"}})));
  RunHistory history(registry);
  EXPECT_EQ(history.LoadRunHistory(), QStringList({"x", "edit", "calc"}));
  ASSERT_TRUE(Ok(history.Record("new")));
  EXPECT_EQ(registry.GetRegString(kRunMRU, "MRUList", HKEY_CURRENT_USER), "bcda");
  EXPECT_EQ(registry.GetRegString(kRunMRU, "b", HKEY_CURRENT_USER), "new\\1");
}

TEST_F(ShellLists, QuickLaunchIsSeededOnceAndAMissingFolderIsEmpty) {
  ASSERT_TRUE(Ok(SeedQuickLaunch(suite)));
  EXPECT_EQ(Texts(LoadQuickLaunch(registry)), QStringList({"Browser", "Files", "Show Desktop", "Terminal"}));
  std::filesystem::remove_all(scratch / "suite/Microsoft");
  ASSERT_TRUE(Ok(SeedQuickLaunch(suite)));
  EXPECT_TRUE(LoadQuickLaunch(registry).empty());
}

TEST_F(ShellLists, SeedingQuickLaunchActsOnNothingThatItsFolderHolds) {
  test::Planted planted(scratch / "VICTIM");
  planted.In(suite.Registry().QuickLaunchFolder());
  ASSERT_TRUE(Ok(SeedQuickLaunch(suite)));
  EXPECT_TRUE(planted.Untouched());
}

TEST_F(ShellLists, SeedingQuickLaunchToldWhatItsTidyingFoundWithTheStart) {
  const Path file = suite.Registry().QuickLaunchFolder() / "Notes.txt";
  scratch.Write(file, "old\r\n");
  test::SaveOverAChangeCutShort(file, "mine\r\n");
  ASSERT_TRUE(Ok(SeedQuickLaunch(suite)));
  test::ExpectToldOfTheOldFile(suite.StartNotes(), file);
}

TEST(QuickLaunch, DISABLED_Child) {
  const framework::SuiteOptions options{.config_folder = test::KilledFolder() / "config",
                                        .suite_folder = test::KilledFolder() / "suite",
                                        .shipped_folder = {}};
  framework::Suite suite({}, options);
  ASSERT_TRUE(Ok(SeedQuickLaunch(suite)));
}

TEST(QuickLaunch, IsSeededWithAllItsEntriesAtTheStartAfterAKillAtAnyStep) {
  const test::ScratchSuite scratch;
  test::KilledAtEachStep(
      "QuickLaunch.DISABLED_Child", scratch.Folder(), [&] { std::filesystem::remove_all(scratch / "suite/Microsoft"); },
      [&](int step, const std::string& call) {
        framework::Suite suite({}, scratch.Options());
        ASSERT_TRUE(Ok(SeedQuickLaunch(suite)));
        EXPECT_EQ(Texts(LoadQuickLaunch(suite.Registry())),
                  QStringList({"Browser", "Files", "Show Desktop", "Terminal"}))
            << step << call;
        EXPECT_EQ(test::HiddenFiles(scratch / "suite/Microsoft"), std::vector<std::string>()) << step << call;
        std::filesystem::remove(scratch / "config/settings.ini");
      });
}

TEST_F(ShellLists, TheStartMenuMergesTheUsersFolderWithTheInstalledApplications) {
  for (const char* name : {"b.tar.gz", "[x]", "A", "zoo/file", "Internet/Mail.desktop"})
    scratch.Write(Path("user") / name, "");
  const auto applications = std::make_shared<std::vector<InstalledApplication>>(
      std::vector<InstalledApplication>{{"Internet", "Mail", "/mail.desktop"},
                                        {"Internet", "chat 1.0/2", "/chat.desktop"},
                                        {"Games", "Go", "/go.desktop"}});
  const StartMenu menu{scratch / "user", {}, applications};

  const ActionRows top = menu.ListStartFolder({});
  ASSERT_EQ(Texts(top), QStringList({"[Games]", "[Internet]", "[zoo]", "[x]", "A", "b.tar"}));
  EXPECT_EQ(top[3].kind, ActionRow::Kind::File);
  const ActionRows internet = menu.ListStartFolder(top[1].target);
  ASSERT_EQ(Texts(internet), QStringList({"[..]", "chat 1.0/2", "Mail"}));
  EXPECT_EQ(internet[0].target, Path());
  EXPECT_EQ(internet[1].target, "/chat.desktop");
  EXPECT_EQ(internet[2].target, scratch / "user/Internet/Mail.desktop");
  EXPECT_EQ(Texts(StartMenu().ListStartFolder("/usr")), QStringList("[..]"));
}

TEST_F(ShellLists, InstalledApplicationsHonourTheirKeysAndAreReadAgainOnlyAfterAChange) {
  const std::pair<const char*, const char*> entries[] = {
      {"system/applications/a", "Name=Shown\nCategories=GTK;Utility;Network;\nOnlyShowIn=KDE;XFCE;\nTryExec=sh"},
      {"system/applications/b", "Name=NoDisplay\nNoDisplay=true"},
      {"system/applications/c", "Name=Elsewhere\nOnlyShowIn=KDE;"},
      {"system/applications/d", "Name=Not here\nNotShowIn=XFCE;"},
      {"system/applications/e", "Name=Removed\nTryExec=no-such-program"},
      {"system/applications/sub/f", "Name=Masked"},
      {"own/applications/sub-f", "Name=Masking\nHidden=true"},
      {"system/applications/g", "Name=Twin"},
      {"system/applications/h", "Name=Twin"},
  };
  for (const auto& [name, lines] : entries) scratch.Write(std::string(name) + ".desktop", Entry(lines));
  InstalledApplications installed({scratch / "own", scratch / "system"});
  const auto names = [&] {
    QStringList found;
    for (const auto& application : *installed.Current()) found.append(application.category + '/' + application.name);
    return found;
  };
  EXPECT_EQ(names(), QStringList({"Internet/Shown", "Other/Twin (g)", "Other/Twin (h)"}));
  const auto first = installed.Current();
  EXPECT_EQ(installed.Current(), first);
  std::ofstream(scratch / "system/applications/h.desktop", std::ios::app) << "Hidden=true\n";
  EXPECT_EQ(names(), QStringList({"Internet/Shown", "Other/Twin"}));
}

TEST_F(ShellLists, StartupItemsComeInOrderAndTheUsersEntryMasksTheSystems) {
  ASSERT_TRUE(Ok(registry.SaveRegValues(HKEY_CURRENT_USER, kRun, {{"a", "third"}})));
  ASSERT_TRUE(Ok(registry.SaveRegValues(HKEY_LOCAL_MACHINE, kRun + QString("Services"), {{"a", "second"}})));
  ASSERT_TRUE(Ok(registry.SaveRegValues(HKEY_LOCAL_MACHINE, kRun, {{"a", "first"}})));
  scratch.Write("own/autostart/masked.desktop", Entry("Hidden=true"));
  scratch.Write("system/autostart/masked.desktop", Entry(""));
  scratch.Write("system/autostart/off.desktop", Entry("X-GNOME-Autostart-enabled=false"));
  scratch.Write("system/autostart/other.desktop", Entry("OnlyShowIn=GNOME;"));
  std::vector<StartupItem> items = {QString("first"),
                                    QString("second"),
                                    QString("third"),
                                    scratch.Write("own/autostart/tool", ""),
                                    scratch.Write("system/autostart/applet.desktop", Entry("NoDisplay=true")),
                                    scratch.Write("system/autostart/tool", "")};
  EXPECT_EQ(ListStartupItems(registry), items);

  qputenv("DAVERIZE_NO_AUTOSTART", "1");
  items.resize(3);
  EXPECT_EQ(ListStartupItems(registry), items);
  qunsetenv("DAVERIZE_NO_AUTOSTART");
}

TEST_F(ShellLists, StartupLinesStartTheirOwnProgramOrNothing) {
  // The lines' programs run in the suite folder, which is there.
  std::filesystem::create_directories(suite.ProgramDir().Resolve());
  const QString spaced = Program("my tools/spaced");
  const QString wrong = Program("bin/wrong");
  Program("bin/bare");
  Program("own/autostart/script");
  scratch.Write("own/autostart/link.desktop", Entry("Exec=bare linked"));
  // An address of a program, which no application opens by its name, is refused for the bar to say so.
  const QString held = Program("bin/held");
  scratch.Write("own/autostart/held.url",
                "[InternetShortcut]\r\nURL=" + QUrl::fromLocalFile(held).toEncoded() + "\r\n");
  const QStringList lines = {"\"/missing\" " + wrong,  '"' + wrong, "",
                             '"' + spaced + "\" /min", spaced,      "bare one two"};
  for (const QString& line : lines) {
    ASSERT_TRUE(Ok(registry.SaveRegValues(HKEY_CURRENT_USER, kRun, {{NumberedKey(lines.indexOf(line)), line}})));
  }
  const std::vector<Error> refused = RunStartupPrograms(suite);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_TRUE(refused[0].message.startsWith('"' + held + "\" is not opened")) << refused[0].message.toStdString();
  EXPECT_EQ(Started(5), QStringList({"bare:linked", "bare:one two", "script:", "spaced:", "spaced:/min"}));
}

TEST_F(ShellLists, TheRunningDesktopsToolGoesBeforeTheFirstInstalled) {
  Program("bin/other");
  Program("bin/own");
  ToolTable tools = {{"XFCE", {"missing"}}, {"KDE", {"other"}}, {"XFCE", {"own", "--in", "%f"}}};
  EXPECT_TRUE(Ok(StartFirstInstalled(tools, "/a folder")));
  tools.pop_back();
  EXPECT_TRUE(Ok(StartFirstInstalled(tools)));
  tools.pop_back();
  EXPECT_FALSE(StartFirstInstalled(tools));
  EXPECT_EQ(Started(2), QStringList({"other:", "own:--in /a folder"}));
}

}  // namespace
}  // namespace shell
