#include "shell/quick_launch.h"

#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"

namespace shell {

using namespace platform;

namespace {

constexpr std::pair<const char*, const char*> kFirstPrograms[] = {
    {"Browser", "browser.exe"}, {"Files", "filoran.exe"}, {"Terminal", "x-terminal-emulator"}};

// All or none: a folder with some of them would count as seeded.
Result<void> WriteFirstEntries(const Path& folder) {
  TRY(MakeFolder(folder));
  FileChanges changes = TRY(FileChanges::Begin(folder));
  std::vector<std::pair<Path, Path>> entries;
  const auto write = [&](const std::string& name, const QByteArray& bytes) -> Result<void> {
    entries.emplace_back(TRY(changes.HiddenName()), folder / name);
    return SaveFile(entries.back().first, bytes, {.replace = false, .sync = false});
  };
  return changes.Settle([&]() -> Result<void> {
    for (const auto& [name, program] : kFirstPrograms) {
      TRY(write(std::string(name) + ".desktop",
                QString("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n").arg(name, program).toUtf8()));
    }
    TRY(write("Show Desktop.scf", EncodeText(WithCrLf("[Taskbar]\nCommand=ToggleDesktop\n"))));
    for (const auto& [hidden, target] : entries) SyncToDisk(hidden);
    for (const auto& [hidden, target] : entries) TRY(changes.Move(hidden, target));
    return {};
  }());
}

}  // namespace

Result<void> SeedQuickLaunch(framework::Suite& suite) {
  if (suite.Store().Read("Shell", "QuickLaunchSeeded") == "True") return {};
  // Told with the start's own, in its box.
  suite.AddStartNotes(TidyFolder(suite.Registry().QuickLaunchFolder()));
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
