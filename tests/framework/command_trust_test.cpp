#include "framework/command_trust.h"

#include <sys/stat.h>

#include "framework/skin_fields.h"
#include "platform/files/file_io.h"
#include "support/support.h"

namespace framework {
namespace {

TEST(CommandTrust, WhatLeavesTheSuiteRunsUnaskedOnlyAsThePackageShippedItOrAsTheUserSetIt) {
  const test::ScratchSuite scratch;
  scratch.Write("bin/daverize-tavlo", "");
  scratch.Write("suite/Themes/Default/Tools/tavlo.exe", "");
  scratch.Write("shipped/Themes/Default/App.skn",
                "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,xdg-open https://example.org/\n02=a.png,P,0,0,8,8,,,False,pic\n"
                "[Box]\n01=a.png,B,0,0,8,8,,,False,notes \"a, b\"\n");
  // Another program's skin is no shipping of its commands for this one, whatever its width.
  scratch.Write("shipped/Themes/Default/App1024.skn", "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,wide\n");
  scratch.Write("shipped/Themes/Default/Other.skn", "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,others\n");
  scratch.Write("shipped/Themes/Default/Apple.skn", "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,apples\n");
  // A downloaded theme keeps the shipped skin's name, and an override file looks as if the user had written it.
  scratch.WriteThemeFile("App.skn", "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,xdg-open https://example.org/x\n");
  scratch.WriteThemeFile("App.ini", "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,/usr/bin/planted\n");
  SuiteOptions options = scratch.Options();
  options.shipped_folder = scratch / "shipped";
  options.binary_folder = scratch / "bin";
  Suite suite("App", options);
  for (const char* mine : {"/usr/bin/gimp", "\"/opt/my tool\" \"x y\"", "tool a=b; [c]"}) {
    EXPECT_TRUE(test::Ok(TrustCommand(suite, mine)));
  }

  const std::pair<const char*, bool> cases[] = {
      {"tavlo.exe", true},
      {"TAVLO.Exe ", true},
      {"\"tavlo.exe\"", true},
      {"xdg-open https://example.org/", true},
      {"notes \"a, b\"", true},
      {"/usr/bin/gimp", true},
      {"\"/opt/my tool\" \"x y\"", true},
      {"tool a=b; [c]", true},
      {"tavlo.exe -platformpluginpath /tmp", false},
      {"daverize-tavlo", true},
      {"DAVERIZE-TAVLO -platformpluginpath /tmp", false},
      {"/tmp/daverize-tavlo", false},
      {"Themes\\Default\\Tools\\tavlo.exe", false},
      {"missing.exe", false},
      {"daverize-filoran; rm", false},
      {"xdg-open https://example.org/x", false},
      {"XDG-OPEN https://example.org/", false},
      {"pic", false},
      {"/usr/bin/planted", false},
      {"/usr/bin/gimp --new", false},
      {"/USR/BIN/GIMP", false},
      {"Themes\\Default\\launch.desktop", false},
      {"wide", true},
      {"others", false},
      {"apples", false},
  };
  for (const auto& [command, trusted] : cases) EXPECT_EQ(IsTrustedCommand(suite, command), trusted) << command;
  // The suite's programs by a path into the suite folder or the program folder are outside commands.
  for (const platform::Path& folder : {scratch / "suite", scratch / "bin"}) {
    for (const char* program : {"/daverize-tavlo", "\\Daverize-Tavlo", "/tavlo.exe"})
      EXPECT_FALSE(IsTrustedCommand(suite, platform::PathText(folder) + program)) << program;
  }
  EXPECT_TRUE(IsTrustedCommand(Suite("App", options), "/usr/bin/gimp")) << "kept for the next start";
}

// Installed for the user alone, the package's folder is the suite folder itself, where downloaded themes lie too.
TEST(CommandTrust, ThemesInTheSuiteFolderAreNotShippedWhereThePackageWasInstalledThere) {
  const test::ScratchSuite scratch;
  scratch.Write("bin/daverize-tavlo", "");
  scratch.Write("suite/Themes/Downloaded/App.skn",
                "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,xdg-open https://example.org/\n");
  SuiteOptions options = scratch.Options();
  options.binary_folder = scratch / "bin";
  for (const platform::Path& shipped : {scratch / "suite", scratch / "suite/./"}) {
    options.shipped_folder = shipped;
    const Suite suite("App", options);
    EXPECT_FALSE(IsTrustedCommand(suite, "xdg-open https://example.org/")) << shipped;
    EXPECT_TRUE(IsTrustedCommand(suite, "tavlo.exe")) << shipped;
  }
}

// Run trusts what an entry or a shortcut starts, not its name: when that changes, the command asks again.
TEST(CommandTrust, AnEntryIsTrustedForWhatItStartsAndAsksAgainWhenThatChanges) {
  const test::ScratchSuite scratch;
  const auto entry = [&](const char* exec) {
    scratch.Write("suite/Themes/Fancy/help.desktop", QByteArray("[Desktop Entry]\nType=Application\nExec=") + exec);
  };
  const auto address = [&](const char* url) {
    scratch.Write("suite/go.url", QByteArray("[InternetShortcut]\nURL=") + url);
  };
  entry("tool --help");
  address("https://example.org/");
  Suite suite("App", scratch.Options());
  for (const char* command : {"Themes\\Fancy\\help.desktop", "go.url"}) {
    EXPECT_FALSE(IsTrustedCommand(suite, command)) << command;
    EXPECT_TRUE(test::Ok(TrustCommand(suite, command))) << command;
    EXPECT_TRUE(IsTrustedCommand(suite, command)) << command;
  }
  const CommandTarget allowed = TargetOf(suite, "Themes\\Fancy\\help.desktop");
  ASSERT_TRUE(allowed.target);
  EXPECT_EQ(allowed.target->shown, "tool --help");

  entry("/bin/sh -c \"id\"");
  address("https://example.org/elsewhere");
  for (const char* command : {"Themes\\Fancy\\help.desktop", "go.url"})
    EXPECT_FALSE(IsTrustedCommand(suite, command)) << command;
  EXPECT_TRUE(TargetOf(suite, "Themes\\Fancy\\help.desktop").target->shown.startsWith("/bin/sh -c id\n\n"));
  entry("tool --help");
  EXPECT_TRUE(IsTrustedCommand(suite, "Themes\\Fancy\\help.desktop")) << "what was allowed, as it was";
}

// Run trusts the file that a command runs: where its name finds another file, or a program of the suite folder, which
// downloaded themes fill, comes to hold something else, it asks again. A program elsewhere counts by its path.
TEST(CommandTrust, ACommandIsTrustedForTheFileThatItRunsAndInTheSuiteFolderForWhatThatHolds) {
  const test::ScratchSuite scratch;
  const auto program = [&](const char* name, const char* body, mode_t mode = 0755) {
    chmod(scratch.Write(name, QByteArray("#!/bin/sh\n") + body).c_str(), mode);
  };
  const auto link = [&](const char* to) {
    std::filesystem::remove(scratch / "suite/Themes/Fancy/linked");
    std::filesystem::create_symlink(scratch / to, scratch / "suite/Themes/Fancy/linked");
  };
  program("suite/Themes/Fancy/tool.sh", "echo one");
  program("suite/Themes/Fancy/locked", "echo one", 0111);
  program("path/ledger", "echo one");
  scratch.Write("suite/Docs/notes.txt", "one");
  link("path/ledger");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  SuiteOptions options = scratch.Options();
  options.shipped_folder = scratch / "shipped";
  scratch.Write("shipped/Themes/Default/App.skn", "[DEFAULT]\n01=a.png,B,0,0,8,8,,,False,ledger --shipped\n");
  Suite suite("App", options);
  const char* commands[] = {"Themes\\Fancy\\tool.sh", "Themes\\Fancy\\locked", "ledger --x",
                            "Docs\\notes.txt",        "Themes\\Fancy\\linked", "ledger --shipped"};
  for (const char* command : commands) {
    if (std::string_view(command) == "ledger --shipped") continue;
    EXPECT_FALSE(IsTrustedCommand(suite, command)) << command;
    EXPECT_TRUE(test::Ok(TrustCommand(suite, command))) << command;
  }
  EXPECT_EQ(TargetOf(suite, "ledger --x").target->shown,
            "Program: " + platform::PathText(std::filesystem::canonical(scratch / "path/ledger")) +
                "\nFolder: " + platform::PathText(scratch / "suite"));

  const std::pair<std::function<void()>, std::array<bool, 6>> steps[] = {
      {[] {}, {true, true, true, true, true, true}},
      {[&] { program("suite/Themes/Fancy/tool.sh", "echo two"); }, {false, true, true, true, true, true}},
      {[&] { program("suite/Themes/Fancy/tool.sh", "echo one"); }, {true, true, true, true, true, true}},
      {[&] { program("suite/Themes/Fancy/locked", "echo two", 0111); }, {true, false, true, true, true, true}},
      // A link in the suite folder is the suite folder's, wherever it leads.
      {[&] { program("path/ledger", "echo two"); }, {true, false, true, true, false, true}},
      {[&] { scratch.Write("suite/Docs/notes.txt", "two"); }, {true, false, true, true, false, true}},
      {[&] { link("suite/Themes/Fancy/tool.sh"); }, {true, false, true, true, false, true}},
      {[&] { program("suite/ledger", "echo planted"); }, {true, false, false, true, false, false}},
      {[&] {
         std::filesystem::remove(scratch / "suite/ledger");
         std::filesystem::create_symlink(scratch / "path/ledger", scratch / "suite/ledger");
       },
       {true, false, false, true, false, false}},
  };
  for (size_t step = 0; step < std::size(steps); ++step) {
    steps[step].first();
    for (size_t row = 0; row < std::size(commands); ++row)
      EXPECT_EQ(IsTrustedCommand(suite, commands[row]), steps[step].second[row])
          << "step " << step << ": " << commands[row];
  }
  qputenv("PATH", path);
}

// Run trusts what the system runs, as it runs it: the script that an interpreter is given, the folder that an entry's
// program runs in, and the file that an entry starts as a program whatever its name says.
TEST(CommandTrust, ACommandIsTrustedWithTheScriptItNamesTheFolderItRunsInAndTheProgramItStartsWhateverItsName) {
  const test::ScratchSuite scratch;
  const auto script = [&](const char* name, const char* body) {
    chmod(scratch.Write(name, QByteArray("#!/bin/sh\n") + body).c_str(), 0755);
  };
  const auto entry = [&](const char* name, const QByteArray& keys) {
    scratch.Write(name, "[Desktop Entry]\nType=Application\n" + keys);
  };
  const QByteArray fancy = (scratch / "suite/Themes/Fancy").c_str();
  script("suite/Themes/Fancy/tool.sh", "echo one");
  script("suite/Themes/Fancy/logo.png", "echo one");
  entry("suite/Themes/Fancy/sh.desktop", "Exec=sh tool.sh\nPath=" + fancy + "\n");
  entry("suite/Themes/Fancy/logo.desktop", "Exec=" + fancy + "/logo.png\n");
  Suite suite("App", scratch.Options());
  const char* commands[] = {"/bin/sh Themes/Fancy/tool.sh", "Themes\\Fancy\\sh.desktop", "Themes\\Fancy\\logo.desktop"};
  for (const char* command : commands) EXPECT_TRUE(test::Ok(TrustCommand(suite, command))) << command;

  const std::pair<std::function<void()>, std::array<bool, 3>> steps[] = {
      {[] {}, {true, true, true}},
      {[&] { script("suite/Themes/Fancy/tool.sh", "echo two"); }, {false, false, true}},
      {[&] { script("suite/Themes/Fancy/tool.sh", "echo one"); }, {true, true, true}},
      {[&] { entry("suite/Themes/Fancy/sh.desktop", "Exec=sh tool.sh\nPath=" + fancy + "/..\n"); },
       {true, false, true}},
      {[&] { entry("suite/Themes/Fancy/sh.desktop", "Exec=sh tool.sh\nPath=" + fancy + "\n"); }, {true, true, true}},
      {[&] { script("suite/Themes/Fancy/logo.png", "echo two"); }, {true, true, false}},
  };
  for (size_t step = 0; step < std::size(steps); ++step) {
    steps[step].first();
    for (size_t row = 0; row < std::size(commands); ++row)
      EXPECT_EQ(IsTrustedCommand(suite, commands[row]), steps[step].second[row])
          << "step " << step << ": " << commands[row];
  }
  const auto shown = TargetOf(suite, "Themes\\Fancy\\sh.desktop").target->shown;
  EXPECT_TRUE(shown.contains("File: " + QString(fancy) + "/tool.sh")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("Folder: " + QString(fancy))) << shown.toStdString();
}

TEST(CommandTrust, AWordOfAnyProgramIsNoProgramWithOrWithoutArguments) {
  const std::pair<const char*, bool> cases[] = {
      {"SEARCH", true},          {"search", true},     {"\"Search\" x", true}, {"LOADBooks", true},
      {"loadkeys", true},        {"MONTHJAN", true},   {"CP20", true},         {"STARTHOURUP", true},
      {"SEARCH.exe", false},     {"tavlo.exe", false}, {"xdg-open", false},    {"/usr/bin/SEARCH", false},
      {"Themes\\SEARCH", false}, {"", false},
  };
  for (const auto& [command, word] : cases) EXPECT_EQ(IsSuiteWord(command), word) << command;
}

// The words of the shipped buttons are those that a theme copies, and each must be known as the suite's.
TEST(CommandTrust, EveryCommandOfAShippedButtonIsAWordOrAProgramOfTheSuite) {
  int buttons = 0;
  for (const char* folder : {"skins", "widths"}) {
    for (const auto& file : platform::ListFiles(platform::Path(THEME_SOURCE) / folder, ".skn").ValueOr({})) {
      const auto skin = platform::IniFile(file.path).Read();
      ASSERT_TRUE(skin) << file.path;
      for (const QString& section : skin->Sections()) {
        for (const QString& entry : skin->NumberedValues(section)) {
          const Fields fields(entry);
          if (fields.Text(field::entry::kKind) != "B") continue;
          const QString command = fields.Rest(field::button::kCommand);
          ++buttons;
          EXPECT_TRUE(IsSuiteWord(command) || command.endsWith(".exe")) << file.path << ": " << command.toStdString();
        }
      }
    }
  }
  EXPECT_GT(buttons, 100);
}

}  // namespace
}  // namespace framework
