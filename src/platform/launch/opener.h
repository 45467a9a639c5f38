// The one way a program, document or address is opened. A name is tried as a program of the suite ("tavlo.exe"), a file
// in the suite folder, a program on PATH and an address, in that order. What is not found fails with ENOENT.
// A file opens as what its name says it is, in the application of that type; it runs only where both its name and its
// first bytes say that it is a program.
#pragma once

#include <cerrno>
#include <functional>

#include "platform/base/clock.h"
#include "platform/launch/associations.h"
#include "platform/launch/process.h"

namespace platform {

class DesktopEntry;

// What starts where a command runs a program: the program by the path that was found, and the folder by its full path,
// so that nothing is looked for again once the program is in its folder.
struct Start {
  Path program;
  Arguments arguments;
  Path folder;

  bool operator==(const Start&) const = default;
};

// A file that would start a program when opened, the command that it would run, and what Run starts.
struct Doubt {
  Path file;
  Arguments command;
  bool readable = false;  // text, that may be shown instead
  std::optional<Start> start;
};

// The code of a refusal: a file that is not opened because of what it holds, such as a program whose name gives no
// application to open it. The user asked for it and sees nothing happen, so a caller with a window shows the message.
inline constexpr int kRefused = EPERM;
inline bool IsRefusal(const Result<void>& opened) { return !opened && opened.Failure().code == kRefused; }

// What a command's file comes to. A file that only leads elsewhere starts or shows that: a desktop entry's command line
// or address, a shortcut's target with its arguments, an internet shortcut's address, a shell command file's command.
// Any other file runs or opens as itself, and is told by its real path; a file that may run as a program and lies in
// the suite folder, which downloaded themes and whatever the user runs can fill, by what it holds too. A program counts
// with each file that its arguments name, which an interpreter runs as its script, and with the folder it runs in.
struct Target {
  enum class Kind {
    LeadsOn,    // what the file leads to, together with the program that would start
    File,       // a program outside the suite folder, a document or a folder, by its real path
    SuiteFile,  // a file of the suite folder that may run as a program, by its real path and its content
  };

  QString exact;  // to tell one from another
  QString shown;  // as the user is to read it, with every character that could pass for another written out
  Kind kind = Kind::LeadsOn;
  std::optional<Start> start;  // where it starts a program

  bool operator==(const Target&) const = default;
};

// What the files of the suite folder that a command runs held when they were last read, by each file's identity: its
// device, inode, size and the times of its last write and change. So a click reads a large program again only once it
// has changed. `recall` gives what `remember` kept for a file's real path, or nothing.
struct KnownContents {
  std::function<QString(const QString& file)> recall;
  std::function<void(const QString& file, const QString& kept)> remember;
  Clock clock = SystemClock();
};

enum class Answer { Run, ShowAsText, Cancel };

// For files found where anyone can put them: a stick, a download, a folder of the user's.
struct Caution {
  // What lies in these was put there to be run: the menus and quick launch.
  std::vector<Path> launcher_folders;
  std::function<Answer(const Doubt&)> ask;
};

class Opener {
 public:
  // Each document that is opened gets a link in the folder that `recent_folder` gives. A shell command file that asks
  // to show the desktop calls `toggle_showing_desktop`, which only a program with a window has, for it speaks to the X
  // server.
  Opener(Path suite_folder, Path binary_folder, std::function<Path()> recent_folder = {},
         std::function<Result<void>()> toggle_showing_desktop = {}, Associations associations = Associations(),
         KnownContents known = {})
      : suite_folder_(std::move(suite_folder)),
        binary_folder_(std::move(binary_folder)),
        recent_folder_(std::move(recent_folder)),
        toggle_showing_desktop_(std::move(toggle_showing_desktop)),
        associations_(std::move(associations)),
        known_(std::move(known)) {}

  // A file followed by its parameters, as a skin button holds them.
  Result<void> OpenCommand(const QString& command) const;
  Result<void> Open(const QString& file, const QString& parameters = {}) const;
  // An address that a page or a message links to: handed on as an address, never looked for as a file or a program,
  // whatever its scheme. The address of a file opens that file as its name says, and never runs it.
  Result<void> OpenLink(const QString& address) const;
  // What a target that was asked about gives to start, as it was found then.
  Result<void> StartProgram(const Start& start) const;
  // One of the user's own files, by its exact path. A program runs in `working_folder`, or else in the suite folder.
  Result<void> OpenPath(const Path& path, const Arguments& arguments = {}, const Path& working_folder = {}) const;
  // As OpenPath, but a program of any kind, and a desktop entry or shortcut that would start one, run only when
  // `caution.ask` says so, unless they lie in a launcher folder.
  Result<void> OpenFound(const Path& path, const Path& working_folder, const Caution& caution) const;
  // What opening the file that the command names would start, show or open, as read now.
  std::optional<Target> TargetOf(const QString& command) const;
  // Like OpenCommand, but for programs only.
  Result<void> StartCommandLine(const QString& command) const;
  // As StartCommandLine goes: the file that the command names, whatever it would lead to when opened.
  std::optional<Target> ProgramTargetOf(const QString& command) const;
  // The program of the suite that `file` names alone, as "tavlo.exe" does in any letter case: one beside the running
  // program. A path names none, whatever folder it leads into.
  std::optional<Path> SuiteProgram(const QString& file) const;
  // Whether `file` is of the shape of a suite program's name, whether or not that program is there.
  static bool NamesSuiteProgram(const QString& file);

 private:
  std::optional<Path> Locate(const QString& file) const;
  std::optional<Target> TargetOfPath(const Path& path, const Arguments& arguments, const Path& working_folder) const;
  Target FileTarget(const Path& path, bool runs = false) const;
  Target ProgramTarget(const Start& start, const std::optional<QString>& line = {}) const;
  QString ContentStamp(const Path& path) const;
  std::optional<Path> ProgramOfLine(const Arguments& line) const;
  Result<Start> StartOfEntry(const DesktopEntry& entry, const Path& path, const Arguments& documents) const;
  Result<void> OpenShortcut(const Path& path, const Arguments& arguments, const Path& working_folder) const;
  Result<void> OpenDocument(const Path& path, const QMimeType& type) const;
  Result<void> ShowAsText(const Path& path) const;
  std::optional<Doubt> DoubtOf(const Path& path, const Path& working_folder) const;
  Result<void> OpenDesktopEntry(const Path& path, const Arguments& documents) const;
  Result<void> OpenAddress(const QString& address) const;
  Result<void> HandToDesktop(const std::string& target) const;
  Result<void> RunCommandFile(const Path& path) const;

  Path suite_folder_;
  Path binary_folder_;
  std::function<Path()> recent_folder_;
  std::function<Result<void>()> toggle_showing_desktop_;
  Associations associations_;
  KnownContents known_;
};

}  // namespace platform
