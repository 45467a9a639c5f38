#include "daverize/suite_start.h"

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"

namespace daverize {

using framework::Suite;
using platform::WarnOnFailure;

namespace {

constexpr auto kDesktopCommand = "[Shell]\nCommand = 2\nIconFile=explorer.exe,3\n[Taskbar]\nCommand = ToggleDesktop\n";

void StartIfSwitchedOn(const Suite& suite, const QString& key, const QString& program) {
  if (suite.DaverizeSkin().Text("DEFAULT", key) == "True") WarnOnFailure(suite.Opener().Open(program));
}

}  // namespace

void PublishDesktopArea(Suite& suite, const QRect& area) {
  WarnOnFailure(suite.Store().Write({
      {"Screen", "Left", QString::number(area.x())},
      {"Screen", "Top", QString::number(area.y())},
      {"Screen", "Right", QString::number(area.x() + area.width())},
      {"Screen", "Bottom", QString::number(area.y() + area.height())},
  }));
}

void StartSuite(Suite& suite) {
  WarnOnFailure(suite.Store().Write({
      {"Default", "ProgramDir", platform::PathText(suite.ProgramDir().Resolve())},
      {"Default", "ThemeDir", suite.ThemeDir()},
  }));
  WarnOnFailure(platform::SaveTextFile((suite.ProgramDir() / "desktop.scf").Resolve(), kDesktopCommand));
  StartShell(suite);
  StartIfSwitchedOn(suite, "Vocara", "vocara.exe");
  WarnOnFailure(suite.Opener().Open("alert.exe"));
}

void StartShell(const Suite& suite) { StartIfSwitchedOn(suite, "Shell", "shell.exe"); }

}  // namespace daverize
