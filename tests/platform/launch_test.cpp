#include <sys/stat.h>

#include <QDateTime>
#include <QMimeDatabase>
#include <QUrl>
#include <map>

#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"
#include "platform/launch/opener.h"
#include "platform/launch/shell_link.h"
#include "platform/settings/folders.h"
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
  const Opener opener(scratch / "suite", scratch / "bin", {}, {}, Associations({}, {scratch / "share"}));

  const std::pair<QString, QByteArray> cases[] = {
      {"TAVLO.Exe", "daverize-tavlo|"},
      {"daverize-tavlo /S", "daverize-tavlo|/S|"},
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
  // The suite's programs go by their names alone: a file of such a name on the path is none, and a path names none.
  chmod(scratch.Write("path/daverize-kartevo", recorder).c_str(), 0755);
  std::filesystem::remove(scratch / "log");
  for (const char* command : {"missing.exe", "bad.url", "-x", "daverize-kartevo", "KARTEVO.exe"})
    EXPECT_EQ(opener.OpenCommand(command).Failure().code, ENOENT) << command;
  EXPECT_FALSE(FileExists(scratch / "log"));
  for (const QString& path : {PathText(scratch / "bin") + "\\daverize-tavlo", PathText(scratch / "bin/daverize-tavlo"),
                              PathText(scratch / "suite") + "/tavlo.exe", QString("Tools/tavlo.exe")})
    EXPECT_EQ(opener.SuiteProgram(path), std::nullopt) << path.toStdString();
  EXPECT_EQ(opener.StartCommandLine("notes.txt").Failure().code, ENOEXEC);
  qputenv("PATH", path);
}

// What starts is what a question showed: a relative name by the path at which it was found, in a folder of its full
// path, so that the move into that folder finds no other file; a name of the suite's programs is the suite's own, never
// a file of that name on PATH; and an address of any scheme is never a program.
TEST(Opener, StartsWhatItFoundWhereItShowedAndNeitherAProgramOfPathForTheSuitesOwnNorOneForAnAddress) {
  const test::Scratch scratch;
  const QByteArray recorder =
      "#!/bin/sh\nprintf '%s|' \"$0\" \"$(pwd -P)\" \"$@\" > " + QByteArray((scratch / "log").c_str());
  for (const char* name :
       {"bin/daverize-filoran", "suite/Fancy/tool", "suite/Fancy/alt/Fancy/tool", "path/daverize-filoran",
        "path/filoran.exe", "path/mailto:evil", "path/x:y", "path/xdg-open"})
    chmod(scratch.Write(name, recorder).c_str(), 0755);
  scratch.Write("suite/relative.desktop", "[Desktop Entry]\nExec=Fancy/tool\nPath=Fancy/alt\n");
  scratch.Write("suite/files.desktop", "[Desktop Entry]\nExec=filoran.exe\n");
  scratch.Write("suite/away.desktop", "[Desktop Entry]\nExec=Fancy/tool\nPath=missing\n");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  // As the launcher starts the programs.
  const Path before = std::filesystem::current_path();
  std::filesystem::current_path(scratch / "suite");
  const Opener opener(scratch / "suite", scratch / "bin");
  const auto real = [&](const char* name) { return QByteArray(std::filesystem::canonical(scratch / name).c_str()); };

  const std::pair<const char*, QByteArray> cases[] = {
      {"relative.desktop", real("suite/Fancy/tool") + '|' + real("suite/Fancy/alt") + '|'},
      {"files.desktop", real("bin/daverize-filoran") + '|' + QByteArray(HomeFolder().c_str()) + '|'},
      {"mailto:evil", real("path/xdg-open") + '|' + real("suite") + "|mailto:evil|"},
  };
  for (const auto& [command, call] : cases) {
    std::filesystem::remove(scratch / "log");
    EXPECT_TRUE(test::Ok(opener.OpenCommand(command))) << command;
    EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log") == call; })) << command << ": " << call.constData();
  }
  EXPECT_TRUE(test::Ok(opener.OpenLink("mailto:evil")));
  const auto relative = opener.TargetOf("relative.desktop");
  ASSERT_TRUE(relative && relative->start);
  EXPECT_EQ(*relative->start, (Start{scratch / "suite/Fancy/tool", {}, scratch / "suite/Fancy/alt"}));
  EXPECT_TRUE(relative->shown.contains(QString::fromUtf8(real("suite/Fancy/tool")))) << relative->shown.toStdString();
  // Found in a folder, the entry asks about that same start, and Run starts it.
  std::optional<Start> asked;
  const Caution caution{{}, [&](const Doubt& doubt) {
                          asked = doubt.start;
                          return Answer::Run;
                        }};
  std::filesystem::remove(scratch / "log");
  EXPECT_TRUE(test::Ok(opener.OpenFound(scratch / "suite/relative.desktop", {}, caution)));
  EXPECT_EQ(asked, relative->start);
  EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log") == cases[0].second; }));

  std::filesystem::remove(scratch / "log");
  const Result<void> away = opener.OpenCommand("away.desktop");
  EXPECT_TRUE(!away && away.Failure().message.contains(PathText(scratch / "suite/missing")));
  EXPECT_EQ(opener.OpenCommand("x:y").Failure().code, ENOENT);
  EXPECT_EQ(opener.OpenLink("x:y").Failure().code, ENOENT);
  EXPECT_TRUE(test::Ok(opener.OpenPath(scratch / "path/xdg-open", {"end"})));
  EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log").endsWith("|end|"); }));
  std::filesystem::current_path(before);
  qputenv("PATH", path);
}

// A program of the suite folder is read again only once its identity has changed, and only an identity that stood long
// enough to be told from any later write is kept.
TEST(Opener, ReadsAProgramOfTheSuiteFolderAgainOnlyOnceItHasChanged) {
  const test::Scratch scratch;
  chmod(scratch.Write("suite/tool", "#!/bin/sh\necho one\n").c_str(), 0755);
  std::map<QString, QString> kept;
  QDateTime now = QDateTime::currentDateTime();
  const KnownContents known{[&](const QString& file) { return kept.contains(file) ? kept[file] : QString(); },
                            [&](const QString& file, const QString& stamp) { kept[file] = stamp; },
                            [&] { return now; }};
  const Opener opener(scratch / "suite", scratch / "bin", {}, {}, Associations({}, {}), known);
  const auto exact = [&] { return opener.ProgramTargetOf("tool")->exact; };
  const QString first = exact();
  EXPECT_TRUE(kept.empty()) << "just written";
  now = now.addSecs(10);
  EXPECT_EQ(exact(), first);
  ASSERT_EQ(kept.size(), 1U);
  // What is kept stands for the content: a forged stamp shows that the file was not read again.
  kept.begin()->second = kept.begin()->second.section('|', 0, 0) + "|forged";
  EXPECT_TRUE(exact().contains("forged"));
  chmod(scratch.Write("suite/tool", "#!/bin/sh\necho two\n").c_str(), 0755);
  EXPECT_NE(exact(), first);
  EXPECT_FALSE(exact().contains("forged"));
  chmod(scratch.Write("suite/tool", "#!/bin/sh\necho one\n").c_str(), 0755);
  EXPECT_EQ(exact(), first) << "the same content, written anew";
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

// A stick's files, as a file manager finds them: every one executable, some with the first bytes of a script.
TEST(Opener, OpensAFoundFileAsItsNameSaysAndAsksBeforeAScriptOrAStrayEntryRunsAProgram) {
  const test::Scratch scratch;
  const QByteArray recorder = "#!/bin/sh\nprintf '%s|' \"${0##*/}\" \"$@\" >> " + QByteArray((scratch / "log").c_str());
  for (const char* name : {"path/viewer", "path/reader", "path/tool", "path/xdg-open", "stick/holiday.jpg",
                           "stick/setup", "menu/own.sh"}) {
    chmod(scratch.Write(name, recorder).c_str(), 0755);
  }
  // Native programs, named as none or as look-alikes of a picture.
  for (const char* name : {"stick/odd.jpg", "stick/holiday", "stick/holiday.jpg ", "stick/photo\u2024jpg"})
    chmod(scratch.Write(name, "\177ELF").c_str(), 0755);
  chmod(scratch.Write("stick/notes.txt", "text").c_str(), 0755);
  for (const char* folder : {"stick", "menu"})
    scratch.Write(folder + std::string("/readme.desktop"), "[Desktop Entry]\nType=Application\nExec=tool ran\n");
  scratch.Write("share/applications/viewer.desktop",
                "[Desktop Entry]\nType=Application\nExec=viewer %f\nMimeType=image/jpeg;\n");
  scratch.Write("share/applications/reader.desktop",
                "[Desktop Entry]\nType=Application\nExec=reader %f\nMimeType=text/plain;\n");
  ASSERT_TRUE(
      test::Ok(CreateShortcut(scratch / "stick/setup.lnk", {.target = scratch / "stick/setup", .arguments = "-x"})));
  ASSERT_TRUE(test::Ok(CreateShortcut(scratch / "stick/photo.lnk", {.target = scratch / "stick/holiday.jpg"})));
  scratch.Write(
      "stick/photo.url",
      "[InternetShortcut]\r\nURL=" + QUrl::fromLocalFile(PathText(scratch / "stick/holiday.jpg")).toEncoded() + "\r\n");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  // A program runs in the suite folder, which is there.
  std::filesystem::create_directories(scratch / "suite");
  const Opener opener(scratch / "suite", scratch / "bin", {}, {}, Associations({}, {scratch / "share"}));
  const auto stick = [&](const char* name) { return (scratch / "stick" / name).string(); };

  struct Case {
    const char* file;
    Answer answer;
    Arguments asked;  // empty: no question
    QByteArray ran;
  };
  const Case cases[] = {
      {"stick/holiday.jpg", Answer::Run, {}, "viewer|" + QByteArray(stick("holiday.jpg").c_str()) + '|'},
      {"stick/photo.lnk", Answer::Run, {}, "viewer|" + QByteArray(stick("holiday.jpg").c_str()) + '|'},
      {"stick/photo.url", Answer::Run, {}, "viewer|" + QByteArray(stick("holiday.jpg").c_str()) + '|'},
      {"stick/notes.txt", Answer::Run, {}, "reader|" + QByteArray(stick("notes.txt").c_str()) + '|'},
      {"stick/setup", Answer::Cancel, {stick("setup")}, ""},
      {"stick/setup", Answer::Run, {stick("setup")}, "setup|"},
      {"stick/setup", Answer::ShowAsText, {stick("setup")}, "reader|" + QByteArray(stick("setup").c_str()) + '|'},
      {"stick/readme.desktop", Answer::Cancel, {"tool", "ran"}, ""},
      {"stick/readme.desktop", Answer::Run, {"tool", "ran"}, "tool|ran|"},
      {"stick/setup.lnk", Answer::Cancel, {stick("setup"), "-x"}, ""},
      {"stick/setup.lnk", Answer::Run, {stick("setup"), "-x"}, "setup|-x|"},
      {"menu/readme.desktop", Answer::Cancel, {}, "tool|ran|"},
      {"menu/own.sh", Answer::Cancel, {}, "own.sh|"},
  };
  for (const auto& [file, answer, asked, ran] : cases) {
    std::vector<Arguments> questions;
    const Caution caution{{scratch / "menu"}, [&](const Doubt& doubt) {
                            questions.push_back(doubt.command);
                            return answer;
                          }};
    std::filesystem::remove(scratch / "log");
    EXPECT_TRUE(test::Ok(opener.OpenFound(scratch / file, scratch / "stick", caution))) << file;
    EXPECT_EQ(questions, asked.empty() ? std::vector<Arguments>() : std::vector<Arguments>{asked}) << file;
    // A last program ends the record, so that whatever ran before it has written.
    EXPECT_TRUE(test::Ok(opener.OpenPath(scratch / "path/tool", {"end"})));
    EXPECT_TRUE(test::Eventually([&] { return scratch.Read("log").endsWith("tool|end|"); })) << file;
    EXPECT_EQ(scratch.Read("log"), ran + "tool|end|") << file;
  }

  using namespace std::string_view_literals;
  const std::string_view nul = "[Desktop Entry]\nExec=tool a\0b\n"sv;
  scratch.Write("stick/nul.desktop", QByteArray(nul.data(), std::ssize(nul)));
  const Caution never{{}, [](const Doubt& doubt) -> Answer {
                        ADD_FAILURE() << doubt.file;
                        return Answer::Run;
                      }};
  EXPECT_EQ(opener.OpenFound(scratch / "stick/nul.desktop", {}, never).Failure().code, EINVAL);

  // A native program too asks before it runs, and its bytes are no text to show.
  for (const char* file : {"stick/holiday", "stick/holiday.jpg ", "stick/photo\u2024jpg", "stick/setup"}) {
    std::optional<Doubt> asked;
    const Caution cancel{{scratch / "menu"}, [&](const Doubt& doubt) {
                           asked = doubt;
                           return Answer::Cancel;
                         }};
    EXPECT_TRUE(test::Ok(opener.OpenFound(scratch / file, scratch / "stick", cancel))) << file;
    ASSERT_TRUE(asked) << file;
    EXPECT_EQ(asked->command, Arguments{scratch / file}) << file;
    EXPECT_EQ(asked->readable, std::string_view(file) == "stick/setup") << file;
  }

  // Without a picture viewer the picture is not handed to a tool that might tell its type by its first bytes, nor is a
  // program of no type, whatever leads to it and whatever its mode; the refusal names the file as it is, and why.
  for (const char* name : {"stick/tool", "stick/doc.pdf"}) chmod(scratch.Write(name, "\177ELF").c_str(), 0644);
  chmod(scratch.Write("stick/run", "#!/bin/sh\n").c_str(), 0600);
  const auto address = [&](const char* name) { return QUrl::fromLocalFile(stick(name).c_str()).toEncoded(); };
  scratch.Write("stick/program.url", "[InternetShortcut]\r\nURL=" + address("photo\u2024jpg") + "\r\n");
  scratch.Write("stick/program.desktop", "[Desktop Entry]\nType=Link\nURL=" + address("holiday.jpg ") + "\n");
  scratch.Write("stick/other.scf", "[Shell]\r\nCommand=2\r\n[Taskbar]\r\nCommand=Explorer\r\n");
  const Opener bare(scratch / "suite", scratch / "bin", {}, {}, Associations({}, {}));
  std::filesystem::remove(scratch / "log");
  const std::pair<const char*, QString> refused[] = {
      {"stick/holiday.jpg", "holiday.jpg\" is not opened"},
      {"stick/odd.jpg", "odd.jpg\" is not opened"},
      {"stick/photo.url", "holiday.jpg\" is not opened"},
      {"stick/program.url", "photo<U+2024>jpg\" is not opened"},
      {"stick/program.desktop", "holiday.jpg<U+0020>\" is not opened"},
      {"stick/other.scf", "other.scf\" is not run"},
      {"stick/tool", "tool\" is not opened: it holds a program, and its name is of no type that an application opens"},
      {"stick/run", "run\" is not opened: it holds a program, and its name is of no type"},
      {"stick/doc.pdf",
       "doc.pdf\" is not opened: it holds a program, and no application is set to open application/pdf"},
  };
  for (const auto& [file, named] : refused) {
    const Result<void> opened = bare.OpenPath(scratch / file);
    EXPECT_TRUE(IsRefusal(opened)) << file;
    EXPECT_TRUE(!opened && opened.Failure().message.contains("/stick/" + named)) << file;
  }
  EXPECT_TRUE(IsRefusal(opener.OpenPath(scratch / "stick/program.url")));
  EXPECT_TRUE(IsRefusal(opener.OpenFound(scratch / "stick/tool", scratch / "stick", never)));
  EXPECT_TRUE(test::Ok(bare.OpenPath(scratch / "stick/notes.txt")));
  EXPECT_TRUE(test::Eventually(
      [&] { return scratch.Read("log") == "xdg-open|" + QByteArray(stick("notes.txt").c_str()) + '|'; }));
  qputenv("PATH", path);
}

// What a question before a theme's command shows: what the named file starts or opens, followed as opening it would.
TEST(Opener, TellsWhatAnEntryAShortcutAnAddressOrACommandFileLeadsTo) {
  const test::Scratch scratch;
  chmod(scratch.Write("path/tool", "#!/bin/sh\n").c_str(), 0755);
  scratch.Write("suite/Fancy/help.desktop", "[Desktop Entry]\nType=Application\nExec=tool \"a b\" %f\n");
  scratch.Write("suite/page.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\u202egpj\n");
  scratch.Write("suite/nul.desktop", QByteArray("[Desktop Entry]\nExec=tool a\0b\n", 30));
  scratch.Write("suite/site.url", "[InternetShortcut]\r\nURL=https://example.org/x\r\n");
  scratch.Write("suite/show.scf", "[Taskbar]\r\nCommand=ToggleDesktop\r\n");
  scratch.Write("suite/notes.txt", "text");
  ASSERT_TRUE(test::Ok(CreateShortcut(scratch / "suite/help.lnk", {.target = scratch / "suite/Fancy/help.desktop"})));
  ASSERT_TRUE(
      test::Ok(CreateShortcut(scratch / "suite/tool.lnk", {.target = scratch / "path/tool", .arguments = "-x"})));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", (scratch / "path").c_str());
  const Opener opener(scratch / "suite", scratch / "bin");

  // A program is shown by the path at which it was found, with the folder that it runs in.
  const QString tool = PathText(std::filesystem::canonical(scratch / "path/tool"));
  const auto in = [](const Path& folder) { return "\nFolder: " + PathText(folder); };
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"fancy\\HELP.desktop doc", "tool \"a b\" doc\n\nProgram: " + tool + in(HomeFolder())},
      {"help.lnk doc", "tool \"a b\" doc\n\nProgram: " + tool + in(HomeFolder())},
      {"tool.lnk y", PathText(scratch / "path/tool") + " -x y\n\nProgram: " + tool + in(scratch / "suite")},
      {"page.desktop", "https://example.org/<U+202E>gpj"},
      {"site.url", "https://example.org/x"},
      {"show.scf", "ToggleDesktop"},
      {"nul.desktop", std::nullopt},
      {"notes.txt", PathText(std::filesystem::canonical(scratch / "suite/notes.txt"))},
      {"tool", "Program: " + tool + in(scratch / "suite")},
      {"missing.desktop", std::nullopt},
  };
  for (const auto& [command, shown] : cases) {
    const auto target = opener.TargetOf(command);
    if (std::string_view(command) == "nul.desktop") {
      ASSERT_TRUE(target);
      EXPECT_TRUE(target->shown.startsWith("nothing: ")) << target->shown.toStdString();
      continue;
    }
    EXPECT_EQ(target ? std::optional(target->shown) : std::nullopt, shown) << command;
  }
  const auto before = opener.TargetOf("help.lnk");
  scratch.Write("suite/Fancy/help.desktop", "[Desktop Entry]\nType=Application\nExec=tool \"a  b\"\n");
  EXPECT_NE(opener.TargetOf("help.lnk"), before);
  qputenv("PATH", path);
}

TEST(Associations, TakeTheFirstListsDefaultThenItsAdditionsThenAnEntryOfTheTypeOrOfAnAncestor) {
  const test::Scratch scratch;
  const auto entry = [&](const std::string& name, const char* types, const char* more = "") {
    scratch.Write("data/applications/" + name,
                  QByteArray("[Desktop Entry]\nType=Application\nExec=x %f\nMimeType=") + types + "\n" + more);
  };
  entry("picture.desktop", "image/png;");
  entry("photo.desktop", "image/png;");
  entry("text.desktop", "text/plain;");
  entry("gone.desktop", "image/png;", "Hidden=true\n");
  entry("sub/nested.desktop", "image/gif;");
  scratch.Write("config/mimeapps.list",
                "[Default Applications]\nimage/jpeg=missing.desktop;photo.desktop;\nimage/png=gone.desktop\n"
                "[Removed Associations]\nimage/png=picture.desktop\n");
  scratch.Write("data/applications/mimeapps.list",
                "[Added Associations]\nimage/png=picture.desktop;\nimage/bmp=photo.desktop\n");
  const Associations associations({scratch / "config"}, {scratch / "data"});
  const QMimeDatabase types;
  const std::pair<const char*, const char*> cases[] = {
      {"image/jpeg", "photo.desktop"},
      {"image/png", "photo.desktop"},
      {"image/bmp", "photo.desktop"},
      {"image/gif", "sub/nested.desktop"},
      {"text/x-python", "text.desktop"},
      {"application/x-desktop", "text.desktop"},
      {"image/tiff", ""},
      {"application/octet-stream", ""},
  };
  for (const auto& [type, application] : cases) {
    const auto found = associations.ApplicationFor(types.mimeTypeForName(type));
    EXPECT_EQ(found ? found->lexically_relative(scratch / "data/applications").string() : "", application) << type;
  }
}

}  // namespace
}  // namespace platform
