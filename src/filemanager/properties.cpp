#include "filemanager/properties.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QLocale>
#include <QMimeDatabase>

#include "filemanager/listing.h"
#include "platform/launch/shell_link.h"

namespace filemanager {
namespace {

QString TypeText(const Item& item) {
  switch (item.mode & S_IFMT) {
    case S_IFDIR: return "Folder";
    case S_IFLNK: return "Link that leads nowhere";
    case S_IFIFO: return "Pipe";
    case S_IFSOCK: return "Socket";
    case S_IFCHR:
    case S_IFBLK: return "Device";
  }
  if (platform::HasLinkExtension(item.name)) return "Shortcut";
  const QMimeType type = QMimeDatabase().mimeTypeForFile(ShownText(item.FileName()), QMimeDatabase::MatchExtension);
  return type.isDefault() ? "File" : type.comment();
}

QString AmountText(qint64 bytes) {
  QString exact = QLocale().toString(bytes) + " bytes";
  if (bytes < 1024) return exact;
  return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat) + " (" + exact + ')';
}

QString PermissionText(mode_t mode) {
  QString letters = "rwxrwxrwx";
  for (int place = 0; place < letters.size(); ++place) {
    if (!(mode & S_IRUSR >> place)) letters[place] = '-';
  }
  return letters;
}

Path LinkTarget(const Path& path) {
  std::error_code no_link;
  if (Path target = std::filesystem::read_symlink(path, no_link); !no_link) return target;
  return platform::HasLinkExtension(path) ? platform::ReadShortcut(path).ValueOr({}).target : Path();
}

void AddVolume(std::vector<Property>& properties, const Path& path) {
  for (const platform::Volume& volume : platform::MountedVolumes()) {
    if (volume.mount_point != path) continue;
    properties.push_back({"Device", ShownText(volume.device.native()) + " (" + volume.file_system + ')'});
    std::error_code error;
    const auto space = std::filesystem::space(path, error);
    if (error) return;
    properties.push_back({"Capacity", AmountText(space.capacity)});
    properties.push_back({"Free", AmountText(space.available)});
  }
}

}  // namespace

std::vector<Property> PropertiesOf(const Path& path) {
  const Item item = ExamineItem(AT_FDCWD, path);
  if (!item.mode) return {};
  std::vector<Property> properties = {{"Name", ShownText(item.FileName())}, {"Type", TypeText(item)}};
  if (const Path above = ParentOf(path); !above.empty()) properties.push_back({"Location", ShownText(above.native())});
  if (const Path target = LinkTarget(path); !target.empty())
    properties.push_back({"Target", ShownText(target.native())});
  if (S_ISREG(item.mode)) properties.push_back({"Size", AmountText(item.size)});
  AddVolume(properties, path);
  properties.push_back({"Modified", DateText(item)});
  properties.push_back({"Attributes", GetAttributeString(item)});
  properties.push_back({"Permissions", PermissionText(item.mode)});
  return properties;
}

}  // namespace filemanager
