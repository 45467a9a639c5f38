#include "shell/start_menu.h"

#include <QCollator>

#include "platform/files/file_io.h"

namespace shell {

using namespace platform;

namespace {

using Kind = ActionRow::Kind;
// By kind and whole file name, so that the first of a name stays.
using Merged = std::map<std::pair<Kind, std::string>, ActionRow>;

void AddFolder(Merged& rows, const Path& parent, const Path& name) {
  rows.try_emplace({Kind::Folder, name}, ActionRow{Kind::Folder, '[' + PathText(name) + ']', parent / name});
}

void AddRealFolder(Merged& rows, const Path& root, const Path& folder) {
  if (root.empty()) return;
  for (const FolderEntry& entry : ListFolder(root / folder).ValueOr({})) {
    if (entry.is_folder) {
      AddFolder(rows, folder, entry.path.filename());
    } else {
      rows.try_emplace({Kind::File, entry.path.filename()}, ActionRow::ForFile(entry.path));
    }
  }
}

void AddApplications(Merged& rows, const std::vector<InstalledApplication>& applications, const Path& folder) {
  const QString shown = PathText(folder);
  QSet<QString> categories;
  for (const auto& [category, name, entry] : applications) {
    if (shown.isEmpty()) categories.insert(category);
    if (shown != category) continue;
    rows.try_emplace({Kind::File, name.toStdString() + ".desktop"}, ActionRow{Kind::File, name, entry});
  }
  for (const QString& category : categories) AddFolder(rows, folder, PathFromText(category));
}

}  // namespace

ActionRows StartMenu::ListStartFolder(const Path& folder) const {
  Merged merged;
  AddRealFolder(merged, StartMenuUser, folder);
  AddRealFolder(merged, StartMenuCommon, folder);
  if (applications) AddApplications(merged, *applications, folder);

  ActionRows rows;
  for (auto& [name, row] : merged) rows.push_back(std::move(row));
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::ranges::stable_sort(rows, [&](const ActionRow& a, const ActionRow& b) {
    return a.kind != b.kind ? a.kind < b.kind : collator(a.text, b.text);
  });
  if (!folder.empty()) rows.insert(rows.begin(), {Kind::Folder, "[..]", folder.parent_path()});
  return rows;
}

StartMenu LoadStartMenu(const Registry& registry, InstalledApplications::List applications) {
  const Path common = PathFromText(registry.GetRegString(kShellFolders, "Common Start Menu", HKEY_LOCAL_MACHINE));
  const Path user = registry.Folder(ShellFolder::StartMenu);
  return common.is_absolute() ? StartMenu{user, common} : StartMenu{user, {}, std::move(applications)};
}

}  // namespace shell
