// The drives of this machine: its mounted volumes, without the kernel's pseudo file systems.
#pragma once

#include <vector>

#include "platform/files/path.h"

namespace platform {

struct Volume {
  Path mount_point;
  Path device;
  QString file_system;
};

// "/" first, the rest in order of path. No volume is touched, so a dead network mount cannot hold this up.
std::vector<Volume> MountedVolumes(const Path& mount_table = "/proc/self/mounts");

}  // namespace platform
