#include "platform/launch/associations.h"

#include <QMimeDatabase>
#include <QSet>
#include <map>

#include "platform/files/file_io.h"
#include "platform/launch/desktop_entry.h"

namespace platform {
namespace {

// Links can make a folder its own descendant.
constexpr int kDeepest = 4;

// By desktop file ID, which names a file of a subfolder with dashes for its slashes. An earlier folder masks the later.
struct EntryFiles {
  std::map<QString, Path> by_id;
  std::vector<QString> in_order;
};

void Collect(const Path& folder, const QString& prefix, int depth, EntryFiles& files) {
  for (const FolderEntry& child : ListFolder(folder).ValueOr({})) {
    const QString id = prefix + child.name;
    if (child.is_folder && depth < kDeepest) Collect(child.path, id + '-', depth + 1, files);
    if (!child.is_folder && id.endsWith(".desktop") && files.by_id.try_emplace(id, child.path).second)
      files.in_order.push_back(id);
  }
}

// Each folder's list for the running desktop comes before its general one.
std::vector<IniDocument> ReadLists(const std::vector<Path>& config_folders, const std::vector<Path>& data_folders) {
  QStringList names;
  for (const QString& desktop : CurrentDesktops()) names.append(desktop.toLower() + "-mimeapps.list");
  names.append("mimeapps.list");
  std::vector<IniDocument> lists;
  const auto read = [&](const Path& folder) {
    for (const QString& name : names) {
      if (auto bytes = ReadFile(folder / PathFromText(name))) lists.emplace_back(*bytes);
    }
  };
  for (const Path& folder : config_folders) read(folder);
  for (const Path& folder : data_folders) read(folder / "applications");
  return lists;
}

QStringList Named(const IniDocument& list, const QString& group, const QString& type) {
  return list.Value(group, type).value_or(QString()).split(';', Qt::SkipEmptyParts);
}

bool CanStart(const DesktopEntry& entry) {
  return entry.Text("Type") == "Application" && !entry.Text("Exec").isEmpty() && entry.Applies();
}

}  // namespace

QMimeType TypeByName(const Path& path) {
  return QMimeDatabase().mimeTypeForFile(PathText(path.filename()), QMimeDatabase::MatchExtension);
}

std::optional<Path> Associations::ApplicationFor(const QMimeType& type) const {
  if (!type.isValid() || type.isDefault()) return std::nullopt;
  // Every type is also a stream of bytes, which tells nothing of how to show it.
  QStringList types = QStringList(type.name()) + type.allAncestors();
  types.removeAll("application/octet-stream");
  return ApplicationForTypes(types);
}

std::optional<Path> Associations::ApplicationForScheme(const QString& scheme) const {
  return ApplicationForTypes({"x-scheme-handler/" + scheme.toLower()});
}

std::optional<Path> Associations::ApplicationForTypes(const QStringList& types) const {
  EntryFiles installed;
  for (const Path& folder : data_folders_) Collect(folder / "applications", {}, 0, installed);
  const std::vector<IniDocument> lists = ReadLists(config_folders_, data_folders_);
  const auto startable = [&](const QString& id) -> std::optional<Path> {
    const auto file = installed.by_id.find(id);
    if (file == installed.by_id.end()) return std::nullopt;
    const auto entry = DesktopEntry::Load(file->second);
    return entry && CanStart(*entry) ? std::optional(file->second) : std::nullopt;
  };

  for (const QString& name : types) {
    for (const IniDocument& list : lists) {
      for (const QString& id : Named(list, "Default Applications", name)) {
        if (auto file = startable(id)) return file;
      }
    }
    // A list's removals hold for the lists after it and for the installed entries.
    QSet<QString> removed;
    for (const IniDocument& list : lists) {
      for (const QString& id : Named(list, "Added Associations", name)) {
        if (auto file = startable(id); file && !removed.contains(id)) return file;
      }
      for (const QString& id : Named(list, "Removed Associations", name)) removed.insert(id);
    }
    for (const QString& id : installed.in_order) {
      const Path& file = installed.by_id.at(id);
      const auto entry = DesktopEntry::Load(file);
      if (entry && !removed.contains(id) && entry->List("MimeType").contains(name) && CanStart(*entry)) return file;
    }
  }
  return std::nullopt;
}

}  // namespace platform
