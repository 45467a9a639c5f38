#include <sys/stat.h>

#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"
#include "platform/launch/opener.h"
#include "support/support.h"

namespace platform {
namespace {

TEST(SplitCommand, CutsAtTheClosingQuoteOrTheFirstBlankAndOtherwiseStartsNothing) {
  const std::pair<const char*, std::optional<Command>> cases[] = {{"edit a b", Command{"edit", "a b"}},
                                                                  {"\"my edit\" /s", Command{"my edit", " /s"}},
                                                                  {"http://a/b", Command{"http://a/b", ""}},
                                                                  {"\"unclosed a", {}},
                                                                  {" edit", {}},
                                                                  {"", {}}};
  for (const auto& [text, command] : cases) EXPECT_EQ(SplitCommand(text), command) << text;
}

TEST(Opener, StartsEachKindOfTargetWithItsArgumentsAndNeverAShell) {
  const test::Scratch scratch;
  const QByteArray recorder = "#!/bin/sh\nprintf '%s|' \"${0##*/}\" \"$@\" > " + QByteArray((scratch / "log").c_str());
  for (const char* name : {"bin/daverize-tavlo", "path/tool", "path/xdg-open", "suite/Tools/own.sh"}) {
    chmod(scratch.Write(name, recorder).c_str(), 0755);
  }
  const QByteArray document = scratch.Write("suite/Notes.txt", "text").c_str();
  chmod(document.constData(), 0755);
  scratch.Write("suite/a.desktop", "[Desktop Entry]\nExec=\"tool\" \"a b\" 100%% %f %i\n");
  scratch.Write("suite/a.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  scratch.Write("suite/bad.url", "[InternetShortcut]\r\nURL=--help\r\n");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  const Opener opener(scratch / "suite", scratch / "bin");

  const std::pair<QString, QByteArray> cases[] = {
      {"TAVLO.Exe", "daverize-tavlo|"},
      {PathText(scratch / "suite") + "\\tavlo.exe 1", "daverize-tavlo|1|"},
      {"tool \"a b\" $HOME;x", "tool|a b|$HOME;x|"},
      {"tools\\OWN.sh", "own.sh|"},
      {"notes.txt", "xdg-open|" + document + '|'},
      {"mailto:a@b", "xdg-open|mailto:a@b|"},
      {"a.desktop doc", "tool|a b|100%|doc|"},
      {"a.url", "xdg-open|https://example.org/|"},
  };
  for (const auto& [command, call] : cases) {
    EXPECT_TRUE(test::Ok(opener.OpenCommand(command)));
    EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log") == call; })) << call.constData();
  }
  for (const char* command : {"missing.exe", "bad.url", "-x"})
    EXPECT_EQ(opener.OpenCommand(command).Failure().code, ENOENT);
  EXPECT_EQ(opener.StartCommandLine("notes.txt").Failure().code, ENOEXEC);
  qputenv("PATH", path);
}

TEST(Opener, RefusesADesktopEntryWhoseCommandHoldsANul) {
  const test::Scratch scratch;
  chmod(scratch.Write("path/tool", "#!/bin/sh\n/usr/bin/touch \"$0.ran\"\n").c_str(), 0755);
  using namespace std::string_view_literals;
  const std::string_view entries[] = {"[Desktop Entry]\nExec=tool a\0b\n"sv, "[Desktop Entry]\nExec=tool\0 --x\n"sv,
                                      "[Desktop Entry]\nExec=tool %c\nName=a\0b\n"sv,
                                      "[Desktop Entry]\nExec=tool\nPath=/tmp\0/x\n"sv};
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  const Opener opener(scratch / "suite", scratch / "bin");
  for (const std::string_view entry : entries) {
    scratch.Write("suite/nul.desktop", QByteArray(entry.data(), std::ssize(entry)));
    EXPECT_EQ(opener.OpenCommand("nul.desktop").Failure().code, EINVAL) << entry;
  }
  scratch.Write("suite/nul.desktop", "[Desktop Entry]\nExec=tool a\n");
  EXPECT_TRUE(test::Ok(opener.OpenCommand("nul.desktop")));
  EXPECT_TRUE(test::Eventually([&] { return FileExists(scratch / "path/tool.ran"); }));
  qputenv("PATH", path);
}

}  // namespace
}  // namespace platform
