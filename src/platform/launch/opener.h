// The one way a program, document or address is opened. A name is tried as a program of the suite ("tavlo.exe"), a file
// in the suite folder, a program on PATH and an address, in that order. What is not found fails with ENOENT.
#pragma once

#include <functional>

#include "platform/launch/process.h"

namespace platform {

class Opener {
 public:
  // Each document that is opened gets a link in the folder that `recent_folder` gives. A shell command file that asks
  // to show the desktop calls `toggle_showing_desktop`, which only a program with a window has, for it speaks to the X
  // server.
  Opener(Path suite_folder, Path binary_folder, std::function<Path()> recent_folder = {},
         std::function<Result<void>()> toggle_showing_desktop = {})
      : suite_folder_(std::move(suite_folder)),
        binary_folder_(std::move(binary_folder)),
        recent_folder_(std::move(recent_folder)),
        toggle_showing_desktop_(std::move(toggle_showing_desktop)) {}

  // A file followed by its parameters, as a skin button holds them.
  Result<void> OpenCommand(const QString& command) const;
  Result<void> Open(const QString& file, const QString& parameters = {}) const;
  // One of the user's own files, by its exact path. A program runs in `working_folder`, or else in the suite folder.
  Result<void> OpenPath(const Path& path, const Arguments& arguments = {}, const Path& working_folder = {}) const;
  // Like OpenCommand, but for programs only.
  Result<void> StartCommandLine(const QString& command) const;

 private:
  std::optional<Path> Locate(const QString& file) const;
  Result<void> OpenShortcut(const Path& path, const Arguments& arguments, const Path& working_folder) const;
  Result<void> OpenDocument(const Path& path) const;
  Result<void> OpenDesktopEntry(const Path& path, const Arguments& documents) const;
  Result<void> OpenAddress(const QString& address) const;
  Result<void> HandToDesktop(const std::string& target) const;
  Result<void> RunCommandFile(const Path& path) const;

  Path suite_folder_;
  Path binary_folder_;
  std::function<Path()> recent_folder_;
  std::function<Result<void>()> toggle_showing_desktop_;
};

}  // namespace platform
