// The kind, size, label and serial number of each mounted volume.
#pragma once

#include <chrono>
#include <future>

#include "platform/system/volumes.h"

namespace platform {

struct DriveSpace {
  quint64 total = 0;
  quint64 free = 0;  // of the disk, whoever may use it
  quint32 id = 0;
};

struct Drive {
  Path root;
  DriveType type;
  DriveSpace space;  // 0 while the volume has not answered
  QString label;
  quint32 serial = 0;
};

// Each volume is asked on a thread of its own, because a dead network mount never answers.
class DriveSurvey {
 public:
  using Ask = std::function<DriveSpace(const Path& root)>;
  static DriveSpace GetDiskSpace(const Path& root);

  explicit DriveSurvey(const std::vector<Volume>& volumes = MountedVolumes(), const Ask& ask = GetDiskSpace);

  // True when all have answered.
  bool Wait(std::chrono::milliseconds longest);
  const std::vector<Drive>& Drives() const { return drives_; }

 private:
  std::vector<Drive> drives_;
  std::vector<std::future<DriveSpace>> answers_;
};

}  // namespace platform
