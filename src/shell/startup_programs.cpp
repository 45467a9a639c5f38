#include "shell/startup_programs.h"

#include <set>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/launch/desktop_entry.h"

namespace shell {

using namespace platform;

namespace {

constexpr std::pair<RegRoot, const char*> kRunKeys[] = {
    {HKEY_LOCAL_MACHINE, R"(Software\Microsoft\Windows\CurrentVersion\Run)"},
    {HKEY_LOCAL_MACHINE, R"(Software\Microsoft\Windows\CurrentVersion\RunServices)"},
    {HKEY_CURRENT_USER, R"(Software\Microsoft\Windows\CurrentVersion\Run)"},
};

std::vector<Path> StartupFolders(const Registry& registry) {
  const Path user = registry.Folder(ShellFolder::Startup);
  const Path common = PathFromText(registry.GetRegString(kShellFolders, "Common Startup", HKEY_LOCAL_MACHINE));
  if (common.is_absolute()) return {user, common};
  std::vector<Path> folders = XdgConfigFolders();
  for (Path& folder : folders) folder /= "autostart";
  folders.front() = user;
  return folders;
}

// `NoDisplay` only keeps an entry out of menus: most tray programs have it.
bool IsSwitchedOn(const Path& file) {
  const auto entry = DesktopEntry::Load(file);
  return entry && entry->Applies() && entry->Text("X-GNOME-Autostart-enabled") != "false";
}

Result<void> Start(const Opener& opener, const QString& line) {
  if (line.isEmpty()) return {};
  if (!line.contains('"')) {
    auto whole = opener.StartCommandLine('"' + line + '"');
    if (whole || whole.Failure().code != ENOENT) return whole;
  }
  return opener.StartCommandLine(line);
}

// A document is not a program, and is not opened.
Result<void> Start(const Opener& opener, const Path& file) {
  const QString extension = PathText(file.extension()).toLower();
  if (extension == ".desktop" || extension == ".lnk" || extension == ".url") return opener.OpenPath(file);
  return StartDetached(file, {}, HomeFolder());
}

}  // namespace

std::vector<StartupItem> ListStartupItems(const Registry& registry) {
  std::vector<StartupItem> items;
  for (const auto& [root, path] : kRunKeys) {
    const auto key = registry.RegOpenKeyRead(root, path);
    for (qsizetype index = 0; key && index < key->RegCountEntries(RegKey::Count::Values); ++index) {
      items.emplace_back(key->RegValueAsText(key->RegEnumValueName(index)));
    }
  }
  if (qEnvironmentVariableIsSet("DAVERIZE_NO_AUTOSTART")) return items;

  std::set<Path> entries;
  for (const Path& folder : StartupFolders(registry)) {
    for (const FolderEntry& file : ListFiles(folder).ValueOr({})) {
      // An entry masks those of its name in later folders, also when it is switched off.
      const bool is_entry = file.name.endsWith(".desktop");
      if (!is_entry || (entries.insert(file.path.filename()).second && IsSwitchedOn(file.path))) {
        items.emplace_back(file.path);
      }
    }
  }
  return items;
}

std::vector<Error> RunStartupPrograms(framework::Suite& suite) {
  std::vector<Error> refused;
  for (const StartupItem& item : ListStartupItems(suite.Registry())) {
    const Result<void> started = std::visit([&](const auto& what) { return Start(suite.Opener(), what); }, item);
    if (IsRefusal(started)) {
      refused.push_back(started.Failure());
    } else {
      WarnOnFailure(started);
    }
  }
  return refused;
}

}  // namespace shell
