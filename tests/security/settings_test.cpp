#include <set>
#include <tuple>

#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"
#include "security/button_settings.h"
#include "security/chosen_command.h"
#include "security/theme_settings.h"
#include "support/support.h"

namespace security {
namespace {

using framework::Skin;
using framework::Suite;
using platform::NumberedKey;
using test::Ok;

TEST(ButtonSettings, SkipsInconsistentEntriesAndChangesOneFieldInTheExistingOverrideFile) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("My App.skn",
                         "[A]\n01=True.bmp,B,1,2,3,4,over,click,0,edit a,b\n02=x.bmp,B,1,2,3,4,over,click,False\n"
                         "[SECURITY]\n01=02 A short line\n02=01 A\n03=xx A no key\n04=07 A no line\n05=01 A Edit\n");
  scratch.WriteThemeFile("MY APP.INI", "[a]\n01=\n");
  const Suite suite("Security", scratch.Options());
  auto buttons = ButtonSettings::Of(GroupByProgram(*framework::ThemeSkins(suite)).at(0));
  ASSERT_EQ(buttons.size(), 1);
  ButtonSettings& button = buttons[0];
  EXPECT_FALSE(button.IsProtected());

  EXPECT_FALSE(button.Write(ButtonField::HoverSound, "a,b"));
  ASSERT_TRUE(Ok(button.Write(ButtonField::ClickSound, "ding")));
  ASSERT_TRUE(Ok(button.ToggleProtection()));
  EXPECT_EQ(scratch.Read("suite/Themes/Default/MY APP.INI"), "[a]\n01=True.bmp,B,1,2,3,4,over,ding,true,edit a,b\n");
  ASSERT_TRUE(Ok(button.Reset()));
  EXPECT_EQ(button.Read(ButtonField::ClickSound), "click");
}

// A theme from a download may hold links in place of the files that the settings program changes.
TEST(ButtonSettings, ALinkInTheThemeChangesNoFileThatItLeadsTo) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile(
      "App.skn", "[DEFAULT]\nShell=True\n[A]\n01=a.bmp,B,1,2,3,4,over,click,0,edit\n[SECURITY]\n01=01 A Edit\n");
  const platform::Path victim = scratch.Write("victim.txt", "precious\n");
  const Suite suite("Security", scratch.Options());
  auto buttons = ButtonSettings::Of(GroupByProgram(*framework::ThemeSkins(suite)).at(0));
  ASSERT_EQ(buttons.size(), 1);
  framework::SpokenWords words(suite.ThemeFolder());
  const std::pair<const char*, std::function<Result<void>()>> cases[] = {
      {"App.ini", [&] { return buttons[0].Write(ButtonField::ClickSound, "ding"); }},
      {"vocara.ini", [&] { return buttons[0].SetWord(words, "open the agenda"); }},
      {"App.skn", [&] { return GlobalSwitchEntry{"Shell: start the bar"}.Toggle(Skin(suite.ThemeFolder(), "App")); }},
  };
  for (const auto& [name, change] : cases) {
    const platform::Path link = scratch / "suite/Themes/Default" / name;
    // The skin itself goes out of the theme, and a link comes in its place.
    if (platform::FileExists(link)) std::filesystem::rename(link, victim);
    std::filesystem::create_symlink(victim, link);
    const QByteArray before = scratch.Read("victim.txt");
    const Result<void> changed = change();
    ASSERT_FALSE(changed) << name;
    EXPECT_EQ(changed.Failure().code, ELOOP) << name;
    EXPECT_EQ(scratch.Read("victim.txt"), before) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << name;
    std::filesystem::remove(link);
  }
}

TEST(GroupByProgram, PutsAProgramsSkinsForEveryWidthUnderOneHeadingWithItsOwnSkinFirst) {
  const platform::SuitePath folder(platform::Path("/theme"));
  const std::pair<QStringList, QStringList> cases[] = {
      {{"Browser", "Security", "Security1920"}, {"BROWSER: Browser", "SECURITY: Security Security1920"}},
      {{"tavlo1920", "Tavlo"}, {"TAVLO: Tavlo tavlo1920"}},
      {{"Shell1024"}, {"SHELL1024: Shell1024"}},
      {{"Shell1024", "Shell1920"}, {"SHELL: Shell1024 Shell1920"}},
      {{"1920", "daverize"}, {"1920: 1920", "DAVERIZE: daverize"}},
  };
  for (const auto& [names, expected] : cases) {
    std::vector<Skin> skins;
    for (const QString& name : names) skins.emplace_back(folder, name);
    QStringList programs;
    for (const ProgramSkins& program : GroupByProgram(skins)) {
      QStringList members;
      for (const Skin& skin : program.skins) members += skin.SkinName();
      programs += program.header + ": " + members.join(' ');
    }
    EXPECT_EQ(programs, expected) << names.join(' ').toStdString();
  }
}

// A program's skin, and one for a screen 1920 pixels wide that places its buttons elsewhere.
struct TwoWidths {
  explicit TwoWidths(const QByteArray& own_flag = "False", const QByteArray& wide_flag = "False") {
    scratch.WriteThemeFile("Tavlo.skn", "[DEFAULT]\n01=a.bmp,B,1,2,3,4,over,click," + own_flag +
                                            ",AGENDA\n[SECURITY]\n01=01 DEFAULT Agenda\n");
    scratch.WriteThemeFile("Tavlo1920.skn", "[DEFAULT]\nBackGround=1,2,3\n01=a.bmp,B,10,20,3,4,over,click," +
                                                wide_flag +
                                                ",AGENDA\n02=b.bmp,B,1,2,3,4,,,False,NOTES\n"
                                                "[SECURITY]\n01=01 DEFAULT Agenda\n02=02 DEFAULT Notes\n");
    scratch.WriteThemeFile("vocara.master", "[Tavlo]\n01=show my agenda\n");
  }

  std::vector<ButtonSettings> Buttons() const {
    return ButtonSettings::Of(GroupByProgram(*framework::ThemeSkins(suite)).at(0));
  }
  // As the password gate of the program finds it on a screen of that width.
  bool Asks(int width, int number = 1) const {
    return suite.ChooseSkin(width).ReadButtonPasswordFlag("DEFAULT", number);
  }
  std::optional<QString> Override(const char* skin, int number = 1) const {
    return platform::IniFile(suite.ThemeFolder() / (QString(skin) + ".ini"))
        .ReadIniValue("DEFAULT", NumberedKey(number));
  }

  const test::ScratchSuite scratch;
  const Suite suite{"Tavlo", scratch.Options()};
};

TEST(ButtonSettings, IsOneRowForTheButtonsOfEveryWidthInTheOrderOfTheFirstSkinToListThem) {
  const TwoWidths theme;
  QStringList rows;
  for (const ButtonSettings& button : theme.Buttons()) rows += button.SkinHeader() + ' ' + button.Entry().text;
  EXPECT_EQ(rows, QStringList({"TAVLO DEFAULT Agenda", "TAVLO DEFAULT Notes"}));
}

TEST(ButtonSettings, IsProtectedOnlyWhereEveryWidthAsksAndAToggleLeavesTheLockAtEveryWidth) {
  struct Case {
    QByteArray own, wide;
    bool shown;
    bool asks_after;
    bool own_written, wide_written;
  };
  const Case cases[] = {
      {"False", "False", false, true, true, true},
      // A flag that a theme set in one skin only: the button is free at the other width, so the lock is not shown.
      {"True", "False", false, true, false, true},
      {"0", "1", false, true, true, false},
      {"True", "yes", true, false, true, true},
  };
  for (const Case& c : cases) {
    const std::string name = (c.own + ' ' + c.wide).toStdString();
    const TwoWidths theme(c.own, c.wide);
    ButtonSettings button = theme.Buttons().at(0);
    EXPECT_EQ(button.IsProtected(), c.shown) << name;
    ASSERT_TRUE(Ok(button.ToggleProtection())) << name;
    EXPECT_EQ(theme.Asks(1024), c.asks_after) << name;
    EXPECT_EQ(theme.Asks(1920), c.asks_after) << name;
    EXPECT_EQ(button.IsProtected(), c.asks_after) << name;
    const QString flag = c.asks_after ? "true" : "false";
    EXPECT_EQ(theme.Override("Tavlo"),
              c.own_written ? std::optional("a.bmp,B,1,2,3,4,over,click," + flag + ",AGENDA") : std::nullopt)
        << name;
    EXPECT_EQ(theme.Override("Tavlo1920"),
              c.wide_written ? std::optional("a.bmp,B,10,20,3,4,over,click," + flag + ",AGENDA") : std::nullopt)
        << name;
  }
}

TEST(ButtonSettings, ChangesSoundsCommandAndSpokenWordAtEveryWidthAndResetsThemAll) {
  const TwoWidths theme;
  ButtonSettings button = theme.Buttons().at(0);
  framework::SpokenWords words(theme.suite.ThemeFolder());
  EXPECT_EQ(button.Word(words), "show my agenda");

  ASSERT_TRUE(Ok(button.Write(ButtonField::HoverSound, "beep")));
  ASSERT_TRUE(Ok(button.Write(ButtonField::ClickSound, "ding")));
  ASSERT_TRUE(Ok(button.Write(ButtonField::Command, "tavlo.exe a,b")));
  ASSERT_TRUE(Ok(button.SetWord(words, "open the agenda")));
  EXPECT_EQ(theme.Override("Tavlo"), "a.bmp,B,1,2,3,4,beep,ding,False,tavlo.exe a,b");
  EXPECT_EQ(theme.Override("Tavlo1920"), "a.bmp,B,10,20,3,4,beep,ding,False,tavlo.exe a,b");
  for (const char* skin : {"Tavlo", "TAVLO1920"}) EXPECT_EQ(words.Word(skin, 1), "open the agenda") << skin;
  EXPECT_EQ(button.Read(ButtonField::ClickSound), "ding");

  ASSERT_TRUE(Ok(button.Reset()));
  ASSERT_TRUE(Ok(button.ResetWord(words)));
  EXPECT_EQ(theme.Override("Tavlo"), std::nullopt);
  EXPECT_EQ(theme.Override("Tavlo1920"), std::nullopt);
  EXPECT_EQ(words.Word("Tavlo1920", 1), "");
  EXPECT_EQ(button.Word(words), "show my agenda");
  EXPECT_EQ(button.Read(ButtonField::Command), "AGENDA");
}

TEST(ButtonSettings, OffersTheUsersWordOfAnyWidthOverTheThemes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "show my agenda"},
      {"[TAVLO1920]\n01=mine\n", "mine"},
      {"[Tavlo]\n01=\n[TAVLO1920]\n01=mine\n", "mine"},
      {"[Tavlo]\n01=ours\n[TAVLO1920]\n01=mine\n", "ours"},
  };
  for (const auto& [users, word] : cases) {
    const TwoWidths theme;
    theme.scratch.WriteThemeFile("vocara.ini", users);
    EXPECT_EQ(theme.Buttons().at(0).Word(framework::SpokenWords(theme.suite.ThemeFolder())), word) << users;
  }
}

TEST(ButtonSettings, ChangesAButtonOnlyInTheSkinsThatHaveIt) {
  const TwoWidths theme;
  ButtonSettings notes = theme.Buttons().at(1);
  ASSERT_TRUE(Ok(notes.ToggleProtection()));
  EXPECT_TRUE(theme.Asks(1920, 2));
  EXPECT_EQ(theme.Override("Tavlo", 2), std::nullopt);
  EXPECT_FALSE(platform::FileExists(theme.scratch / "suite/Themes/Default/Tavlo.ini"));
}

// The change that a child of the kill loop makes, on the theme that the loop starts from each time.
struct KilledChange {
  const char* child;
  QByteArray overrides, words;
};
const KilledChange kKilledChanges[] = {
    {"ButtonSettings.DISABLED_ProtectChild", "", ""},
    {"ButtonSettings.DISABLED_ResetChild", "[DEFAULT]\n01=a.bmp,B,1,2,3,4,over,click,true,AGENDA\n",
     "[TAVLO]\n01=mine\n[TAVLO1920]\n01=mine\n"},
};

std::vector<ButtonSettings> KilledButtons() {
  const platform::Path root = test::KilledFolder().parent_path().parent_path().parent_path();
  const Suite suite("Tavlo", {.config_folder = root / "config", .suite_folder = root / "suite", .shipped_folder = {}});
  return ButtonSettings::Of(GroupByProgram(*framework::ThemeSkins(suite)).at(0));
}

TEST(ButtonSettings, DISABLED_ProtectChild) { ASSERT_TRUE(Ok(KilledButtons().at(0).ToggleProtection())); }

TEST(ButtonSettings, DISABLED_ResetChild) {
  framework::SpokenWords words(platform::SuitePath(test::KilledFolder()));
  ASSERT_TRUE(Ok(KilledButtons().at(0).Reset(words)));
}

TEST(ButtonSettings, AChangeKilledAtAnyStepLeavesEveryWidthOldOrEveryWidthNewAtTheNextStart) {
  for (const KilledChange& change : kKilledChanges) {
    const TwoWidths theme;
    const platform::Path folder = theme.scratch / "suite/Themes/Default";
    const platform::IniFile users(folder / "vocara.ini");
    std::set<std::tuple<bool, bool, QString>> seen;
    test::KilledAtEachStep(
        change.child, folder,
        [&] {
          for (const char* name : {"Tavlo.ini", "Tavlo1920.ini", "vocara.ini"}) std::filesystem::remove(folder / name);
          if (!change.overrides.isEmpty()) {
            for (const char* name : {"Tavlo.ini", "Tavlo1920.ini"})
              theme.scratch.WriteThemeFile(name, change.overrides);
          }
          if (!change.words.isEmpty()) theme.scratch.WriteThemeFile("vocara.ini", change.words);
        },
        [&](int step, const std::string& call) {
          platform::TidyEverywhere();
          const bool small = theme.Asks(1024), wide = theme.Asks(1920);
          const QString word = users.ReadIniValue("TAVLO1920", "01").value_or("");
          EXPECT_EQ(small, wide) << change.child << ' ' << step << call;
          EXPECT_EQ(users.ReadIniValue("TAVLO", "01").value_or(""), word) << change.child << ' ' << step << call;
          EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>()) << change.child << ' ' << step << call;
          seen.emplace(small, wide, word);
        });
    const bool protect = change.overrides.isEmpty();
    const QString before = change.words.isEmpty() ? "" : "mine";
    using State = std::tuple<bool, bool, QString>;
    EXPECT_EQ(seen, std::set<State>({{!protect, !protect, before}, {protect, protect, ""}})) << change.child;
  }
}

TEST(ButtonSettings, AChangeThatFailsInOneFileChangesNoneAndSaysWhich) {
  const std::pair<const char*, std::function<Result<void>(ButtonSettings&, framework::SpokenWords&)>> cases[] = {
      {"Tavlo1920.ini", [](ButtonSettings& button, auto&) { return button.ToggleProtection(); }},
      {"Tavlo.ini", [](ButtonSettings& button, auto&) { return button.Write(ButtonField::ClickSound, "ding"); }},
      {"vocara.ini", [](ButtonSettings& button, auto& words) { return button.Reset(words); }},
  };
  for (const auto& [unwritable, change] : cases) {
    const TwoWidths theme;
    const platform::Path folder = theme.scratch / "suite/Themes/Default";
    theme.scratch.WriteThemeFile("Tavlo.ini", "[DEFAULT]\n01=a.bmp,B,1,2,3,4,over,click,False,AGENDA\n");
    theme.scratch.WriteThemeFile("vocara.ini", "[TAVLO]\n01=mine\n");
    // A folder in the file's place, which no write can replace.
    std::filesystem::remove(folder / unwritable);
    std::filesystem::create_directory(folder / unwritable);
    framework::SpokenWords words(theme.suite.ThemeFolder());
    ButtonSettings button = theme.Buttons().at(0);
    const auto contents = [&] {
      QByteArrayList all;
      for (const char* name : {"Tavlo.ini", "Tavlo1920.ini", "vocara.ini"}) {
        all += platform::IsFolder(folder / name) ? "folder" : platform::ReadFile(folder / name).ValueOr("none");
      }
      return all;
    };
    const QByteArrayList before = contents();

    const Result<void> changed = change(button, words);
    ASSERT_FALSE(changed) << unwritable;
    EXPECT_TRUE(changed.Failure().message.contains(unwritable)) << changed.Failure().message.toStdString();
    EXPECT_EQ(contents(), before) << unwritable;
    EXPECT_FALSE(theme.Asks(1024)) << unwritable;
    EXPECT_FALSE(theme.Asks(1920)) << unwritable;
    EXPECT_EQ(test::HiddenFiles(folder), std::vector<std::string>()) << unwritable;
  }
}

TEST(SaveTheme, RefusesAThemeWithoutAFolder) {
  const test::ScratchSuite scratch;
  scratch.Write("suite/Themes/Lone.bmp", "");
  Suite suite("Security", scratch.Options());
  for (const char* name : {"", "Lone"}) EXPECT_FALSE(SaveTheme(suite, name));
  EXPECT_EQ(suite.Store().Read("Default", "ThemeDir"), "");
}

TEST(ChosenCommand, SplitsWithoutLosingACharacter) {
  const std::pair<const char*, ChosenCommand> cases[] = {{"edit", {"edit", ""}},
                                                         {"/bin/edit a  b", {"/bin/edit", "a  b"}},
                                                         {"\"/my edit\" a", {"/my edit", "a"}},
                                                         {"\"edit\"-x", {"edit", "-x"}},
                                                         {"\"open a", {"", "open a"}},
                                                         {" a", {"", "a"}}};
  for (const auto& [command, parts] : cases) EXPECT_EQ(ChosenCommand::Split(command), parts) << command;
  EXPECT_EQ((ChosenCommand{"/my edit", "a b"}.Joined()), "\"/my edit\" a b");
}

TEST(ChosenCommand, IsStoredOnlyWhenTheChooserAndTheOpenerReadItBackAsTheSameProgram) {
  const std::pair<ChosenCommand, bool> cases[] = {
      {{"/bin/edit", "a \"b c\""}, true},
      {{"/my edit", "x"}, true},
      {{"/my edit", ""}, true},
      {{"/tmp/a\"b", "arg"}, true},
      {{"/tmp/a\"b\"", ""}, true},
      {{"", "-x"}, true},
      {{"/tmp/odd \"name\" x", "arg"}, false},
      {{"\"odd", "arg"}, false},
      {{"/a b\"", ""}, false},
  };
  for (const auto& [chosen, reads_back] : cases) {
    EXPECT_EQ(chosen.ReadsBack(), reads_back) << chosen.program.toStdString();
    const QString stored = chosen.Joined();
    const std::string shown = stored.toStdString();
    if (!reads_back) {
      EXPECT_NE(ChosenCommand::Split(stored), chosen) << shown;
      continue;
    }
    EXPECT_EQ(ChosenCommand::Split(stored), chosen) << shown;
    if (chosen.program.isEmpty()) continue;
    const auto opened = platform::SplitCommand(stored);
    ASSERT_TRUE(opened) << shown;
    EXPECT_EQ(opened->file, chosen.program) << shown;
    EXPECT_EQ(platform::SplitParameters(opened->parameters), platform::SplitParameters(chosen.arguments)) << shown;
  }
}

}  // namespace
}  // namespace security
