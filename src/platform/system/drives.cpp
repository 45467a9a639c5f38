#include "platform/system/drives.h"

#include <sys/statvfs.h>

#include <QUrl>
#include <thread>

#include "platform/files/file_io.h"

namespace platform {
namespace {

Path RealPath(const Path& path) {
  std::error_code ignored;
  return std::filesystem::canonical(path, ignored);
}

// The name of the link to the device in one of udev's folders.
QString LinkName(const Path& folder, const Path& device) {
  if (!device.native().starts_with("/dev/")) return {};
  for (const FolderEntry& link : ListFolder(folder).ValueOr({})) {
    if (RealPath(link.path) != RealPath(device)) continue;
    return QUrl::fromPercentEncoding(link.name.toUtf8().replace("%", "%25").replace("\\x", "%"));
  }
  return {};
}

}  // namespace

DriveSpace DriveSurvey::GetDiskSpace(const Path& root) {
  struct statvfs status;
  if (statvfs(root.c_str(), &status) != 0) return {};
  return {status.f_blocks * status.f_frsize, status.f_bfree * status.f_frsize, static_cast<quint32>(status.f_fsid)};
}

DriveSurvey::DriveSurvey(const std::vector<Volume>& volumes, const Ask& ask) {
  for (const Volume& volume : volumes) {
    drives_.push_back({.root = volume.mount_point,
                       .type = ClassifyVolume(volume).value_or(DriveType::Fixed),
                       .label = LinkName("/dev/disk/by-label", volume.device),
                       .serial = LinkName("/dev/disk/by-uuid", volume.device).remove('-').left(8).toUInt(nullptr, 16)});
    std::packaged_task<DriveSpace(const Path&)> question(ask);
    answers_.push_back(question.get_future());
    std::thread(std::move(question), volume.mount_point).detach();
  }
}

bool DriveSurvey::Wait(std::chrono::milliseconds longest) {
  const auto deadline = std::chrono::steady_clock::now() + longest;
  for (size_t index = 0; index < drives_.size(); ++index) {
    if (!answers_[index].valid() || answers_[index].wait_until(deadline) != std::future_status::ready) continue;
    Drive& drive = drives_[index];
    drive.space = answers_[index].get();
    if (drive.serial == 0) drive.serial = drive.space.id;
  }
  return std::ranges::none_of(answers_, &std::future<DriveSpace>::valid);
}

}  // namespace platform
