// The drives of this machine: its mounted volumes, without the kernel's pseudo file systems and the system's own.
#pragma once

#include <optional>
#include <vector>

#include "platform/files/path.h"

namespace platform {

enum class DriveType { Removable, Fixed, CdRom, RamDisk, Remote };

struct Volume {
  Path mount_point;
  Path device;
  QString file_system;
};

// Nothing for a volume that is no drive. A file system in memory is a RAM disk where users mount volumes, and the
// system's own anywhere else.
std::optional<DriveType> ClassifyVolume(const Volume& volume);

// "/" first, the rest in order of path. No volume is touched, so a dead network mount cannot hold this up.
std::vector<Volume> MountedVolumes(const Path& mount_table = "/proc/self/mountinfo");

}  // namespace platform
