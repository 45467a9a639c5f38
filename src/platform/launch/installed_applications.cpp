#include "platform/launch/installed_applications.h"

#include <sys/stat.h>

#include <set>

#include "platform/files/file_io.h"
#include "platform/launch/desktop_entry.h"

namespace platform {

namespace {

// Links can make a folder its own descendant.
constexpr int kDeepest = 4;

// An application goes under the first of these that it names.
constexpr std::pair<const char*, const char*> kCategories[] = {
    {"Settings", "Settings"},       {"Game", "Games"},
    {"Development", "Programming"}, {"Office", "Office"},
    {"Graphics", "Graphics"},       {"AudioVideo", "Sound and Video"},
    {"Audio", "Sound and Video"},   {"Video", "Sound and Video"},
    {"Network", "Internet"},        {"Education", "Education"},
    {"Science", "Science"},         {"System", "System Tools"},
    {"Utility", "Accessories"},
};

QString CategoryOf(const DesktopEntry& entry) {
  const QStringList named = entry.List("Categories");
  for (const auto& [word, category] : kCategories) {
    if (named.contains(QLatin1String(word))) return category;
  }
  return "Other";
}

bool BelongsInMenu(const DesktopEntry& entry) {
  return entry.Text("Type") == "Application" && !entry.Flag("NoDisplay") && !entry.Text("Name").isEmpty() &&
         !entry.Text("Exec").isEmpty() && entry.Applies();
}

}  // namespace

InstalledApplications::List InstalledApplications::Current() {
  const std::scoped_lock lock(mutex_);
  std::vector<EntryFile> files;
  for (const Path& folder : data_folders_) Collect(folder / "applications", {}, 0, files);
  if (!applications_ || files != files_) {
    applications_ = std::make_shared<const std::vector<InstalledApplication>>(Read(files));
    files_ = std::move(files);
  }
  return applications_;
}

void InstalledApplications::Collect(const Path& folder, const std::string& prefix, int depth,
                                    std::vector<EntryFile>& files) {
  const auto children = ListFolder(folder);
  if (!children) return;
  for (const FolderEntry& child : *children) {
    const std::string id = prefix + child.name.toStdString();
    struct stat status;
    if (child.is_folder) {
      if (depth < kDeepest) Collect(child.path, id + '-', depth + 1, files);
    } else if (id.ends_with(".desktop") && stat(child.path.c_str(), &status) == 0) {
      files.push_back({id, child.path, status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec});
    }
  }
}

std::vector<InstalledApplication> InstalledApplications::Read(const std::vector<EntryFile>& files) {
  std::vector<InstalledApplication> applications;
  std::set<std::string> ids;
  std::map<std::pair<QString, QString>, int> namesakes;
  for (const EntryFile& file : files) {
    if (!ids.insert(file.id).second) continue;
    const auto entry = DesktopEntry::Load(file.path);
    if (!entry || !BelongsInMenu(*entry)) continue;
    applications.push_back({CategoryOf(*entry), entry->LocalText("Name"), file.path});
    ++namesakes[{applications.back().category, applications.back().name}];
  }
  for (auto& [category, name, entry] : applications) {
    if (namesakes[{category, name}] > 1) name += " (" + PathText(entry.stem()) + ')';
  }
  return applications;
}

}  // namespace platform
