#include "platform/system/volumes.h"

#include <mntent.h>

#include <QStringList>
#include <map>
#include <memory>

#include "platform/files/file_io.h"

namespace platform {
namespace {

bool IsDrive(const Volume& volume) {
  static const QStringList kPseudoTypes =
      QString(
          "autofs binfmt_misc bpf cgroup cgroup2 configfs debugfs devpts devtmpfs efivarfs fuse.gvfsd-fuse "
          "fuse.lxcfs fuse.portal fusectl hugetlbfs mqueue nsfs overlay proc pstore ramfs rpc_pipefs securityfs "
          "selinuxfs squashfs sysfs tmpfs tracefs")
          .split(' ');
  if (volume.mount_point == "/") return true;
  if (kPseudoTypes.contains(volume.file_system)) return false;
  // Containers bind single files of a local disk.
  return !volume.device.native().starts_with("/dev/") || IsFolder(volume.mount_point);
}

}  // namespace

std::vector<Volume> MountedVolumes(const Path& mount_table) {
  // Of two mounts on one point the later hides the earlier.
  std::map<Path, Volume> by_point = {{"/", {.mount_point = "/"}}};
  const std::unique_ptr<FILE, int (*)(FILE*)> table(setmntent(mount_table.c_str(), "re"), endmntent);
  mntent entry;
  char buffer[16384];
  while (table && getmntent_r(table.get(), &entry, buffer, sizeof buffer)) {
    by_point[entry.mnt_dir] = {entry.mnt_dir, entry.mnt_fsname, QString::fromUtf8(entry.mnt_type)};
  }
  std::vector<Volume> volumes;
  for (auto& [point, volume] : by_point) {
    if (IsDrive(volume)) volumes.push_back(std::move(volume));
  }
  return volumes;
}

}  // namespace platform
