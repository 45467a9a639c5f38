#include "platform/launch/command_line.h"
#include "security/button_settings.h"
#include "security/chosen_command.h"
#include "security/theme_settings.h"
#include "support/support.h"

namespace security {
namespace {

using framework::Skin;
using framework::Suite;
using test::Ok;

TEST(ButtonSettings, SkipsInconsistentEntriesAndChangesOneFieldInTheExistingOverrideFile) {
  const test::ScratchSuite scratch;
  scratch.WriteThemeFile("My App.skn",
                         "[A]\n01=True.bmp,B,1,2,3,4,over,click,0,edit a,b\n02=x.bmp,B,1,2,3,4,over,click,False\n"
                         "[SECURITY]\n01=02 A short line\n02=01 A\n03=xx A no key\n04=07 A no line\n05=01 A Edit\n");
  scratch.WriteThemeFile("MY APP.INI", "[a]\n01=\n");
  const Suite suite("Security", scratch.Options());
  auto buttons = ButtonSettings::Of(framework::ThemeSkins(suite)->at(0));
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
