#include "shell/quick_launch.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace shell {

using namespace platform;

namespace {

constexpr std::pair<const char*, const char*> kFirstPrograms[] = {
    {"Browser", "browser.exe"}, {"Files", "filoran.exe"}, {"Terminal", "x-terminal-emulator"}};

Result<void> WriteFirstEntries(const Path& folder) {
  TRY(MakeFolder(folder));
  for (const auto& [name, program] : kFirstPrograms) {
    const QString entry = QString("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n").arg(name, program);
    TRY(SaveFile(folder / (std::string(name) + ".desktop"), entry.toUtf8()));
  }
  return SaveTextFile(folder / "Show Desktop.scf", "[Taskbar]\nCommand=ToggleDesktop\n");
}

}  // namespace

Result<void> SeedQuickLaunch(framework::Suite& suite) {
  if (suite.Store().Read("Shell", "QuickLaunchSeeded") == "True") return {};
  if (LoadQuickLaunch(suite.Registry()).empty()) TRY(WriteFirstEntries(suite.Registry().QuickLaunchFolder()));
  return suite.Store().Write("Shell", "QuickLaunchSeeded", "True");
}

ActionRows LoadQuickLaunch(const Registry& registry) {
  ActionRows rows;
  for (const FolderEntry& file : ListFiles(registry.QuickLaunchFolder()).ValueOr({})) {
    rows.push_back(ActionRow::ForFile(file.path));
  }
  return rows;
}

}  // namespace shell
