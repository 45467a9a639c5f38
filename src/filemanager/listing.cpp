#include "filemanager/listing.h"

#include <dirent.h>
#include <fcntl.h>

#include "platform/base/descriptor.h"
#include "platform/files/file_changes.h"

namespace filemanager {

using platform::PathError;

Path Listing::Tag(const Item& item) const {
  return item.kind == ItemKind::Parent ? ParentOf(folder) : folder / item.name;
}

Path Tidied(const Path& path) {
  const Path normal = path.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

Path ParentOf(const Path& folder) { return folder.has_relative_path() ? folder.parent_path() : Path(); }

Result<Listing> ReadFolder(const Path& folder, const Progress& progress, QStringList* notes) {
  Listing listing{Tidied(folder)};
  const platform::Descriptor opened(open(listing.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened) return PathError(folder);
  // What a killed save left here is settled first: its record is kept elsewhere, so the names here cannot tell.
  const QStringList found = platform::TidyFolder(listing.folder);
  if (notes) *notes += found;
  std::vector<Name> names = TRY(ReadNames(opened.Number(), folder));
  listing.items.reserve(names.size() + 1);
  listing.items.push_back({"..", ItemKind::Parent});
  for (Name& name : names) {
    Item& item = listing.items.emplace_back(ExamineItem(opened.Number(), std::move(name.text)));
    if (name.is_folder) item.kind = ItemKind::Folder;
    TRY(progress(Share(std::ssize(listing.items), std::ssize(names) + 1)));
  }
  return listing;
}

Listing MainPanel(const std::vector<platform::Volume>& drives, const Path& documents) {
  Listing listing;
  for (const platform::Volume& drive : drives) listing.items.push_back({drive.mount_point, ItemKind::Drive});
  listing.items.push_back({Tidied(documents), ItemKind::Documents});
  return listing;
}

Result<std::vector<Name>> ReadNames(int folder, const Path& path) {
  std::vector<Name> names;
  std::vector<char> buffer(32 * 1024);
  while (const ssize_t filled = getdents64(folder, buffer.data(), buffer.size())) {
    if (filled < 0) return PathError(path);
    for (ssize_t at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const dirent64*>(&buffer[at]);
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.push_back({std::string(name), entry->d_type == DT_DIR});
      at += entry->d_reclen;
    }
  }
  return names;
}

}  // namespace filemanager
