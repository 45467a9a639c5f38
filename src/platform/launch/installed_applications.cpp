#include "platform/launch/installed_applications.h"

#include <sys/inotify.h>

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

std::vector<InstalledApplication> Read(const std::map<std::string, Path>& files) {
  std::vector<InstalledApplication> applications;
  std::map<std::pair<QString, QString>, int> namesakes;
  for (const auto& [id, file] : files) {
    const auto entry = DesktopEntry::Load(file);
    if (!entry || !BelongsInMenu(*entry)) continue;
    applications.push_back({CategoryOf(*entry), entry->LocalText("Name"), file});
    ++namesakes[{applications.back().category, applications.back().name}];
  }
  for (auto& [category, name, entry] : applications) {
    if (namesakes[{category, name}] > 1) name += " (" + PathText(entry.stem()) + ')';
  }
  return applications;
}

}  // namespace

InstalledApplications::List InstalledApplications::Current() {
  const std::scoped_lock lock(mutex_);
  // A folder that is missing has an empty path here, so its coming is a change too.
  std::vector<Path> folders;
  std::error_code ignored;
  for (const Path& data : data_folders_) folders.push_back(std::filesystem::canonical(data / "applications", ignored));
  char event[sizeof(inotify_event) + NAME_MAX + 1];
  if (changes_ && folders == real_folders_ && read(changes_.Number(), event, sizeof event) < 0) return applications_;

  real_folders_ = folders;
  changes_ = Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  EntryFiles files;
  for (const Path& folder : folders) {
    if (!folder.empty()) Collect(folder, {}, 0, files);
  }
  applications_ = std::make_shared<const std::vector<InstalledApplication>>(Read(files));
  return applications_;
}

void InstalledApplications::Collect(const Path& folder, const std::string& prefix, int depth, EntryFiles& files) {
  constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVE | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF;
  if (inotify_add_watch(changes_.Number(), folder.c_str(), kChanges) < 0 && errno != EACCES) changes_ = Descriptor();
  for (const FolderEntry& child : ListFolder(folder).ValueOr({})) {
    const std::string id = prefix + child.name.toStdString();
    if (child.is_folder && depth < kDeepest) Collect(child.path, id + '-', depth + 1, files);
    if (!child.is_folder && id.ends_with(".desktop")) files.try_emplace(id, child.path);
  }
}

}  // namespace platform
