#include "platform/system/volumes.h"

#include <QStringList>
#include <map>

#include "platform/files/file_io.h"

namespace platform {
namespace {

Path RealPath(const Path& path) {
  std::error_code ignored;
  return std::filesystem::canonical(path, ignored);
}

bool IsBelowOrAt(const Path& path, const Path& folder) {
  const auto [end, _] = std::ranges::mismatch(folder, path);
  return end == folder.end();
}

// Where a user, or the desktop for a user, mounts a volume.
bool IsUsersMountPlace(const Path& mount_point) {
  return IsBelowOrAt(mount_point, "/mnt") || IsBelowOrAt(mount_point, "/media") ||
         (IsBelowOrAt(mount_point, "/run/media") && mount_point != "/run/media");
}

bool IsInMemory(const Volume& volume) { return volume.file_system == "tmpfs" || volume.file_system == "ramfs"; }

bool IsPseudoFileSystem(const QString& file_system) {
  static const QStringList kPseudoTypes =
      QString(
          "autofs binfmt_misc bpf cgroup cgroup2 configfs debugfs devpts devtmpfs efivarfs fuse.gvfsd-fuse "
          "fuse.lxcfs fuse.portal fusectl hugetlbfs mqueue nsfs overlay proc pstore rpc_pipefs securityfs "
          "selinuxfs squashfs sysfs tracefs")
          .split(' ');
  return kPseudoTypes.contains(file_system);
}

DriveType TypeOf(const Volume& volume) {
  const std::string& device = volume.device.native();
  const QString& system = volume.file_system;
  const bool names_a_host =
      device.starts_with("//") || (!device.starts_with('/') && device.find(':') != std::string::npos);
  if (names_a_host || system == "9p" || system == "afs" || system == "ceph") return DriveType::Remote;
  if (system == "iso9660" || device.starts_with("/dev/sr")) return DriveType::CdRom;
  if (IsInMemory(volume) || device.starts_with("/dev/ram") || device.starts_with("/dev/zram"))
    return DriveType::RamDisk;
  if (!device.starts_with("/dev/")) return DriveType::Fixed;
  // The flag is the whole disk's, one level above a partition. Many USB disks do not set it.
  const Path block = RealPath("/sys/class/block" / RealPath(volume.device).filename());
  const auto flagged = [](const Path& folder) { return ReadFile(folder / "removable").ValueOr({}).startsWith('1'); };
  const bool removable =
      flagged(block) || flagged(block.parent_path()) || block.native().find("/usb") != std::string::npos;
  return removable ? DriveType::Removable : DriveType::Fixed;
}

// The kernel writes a blank, a tab, a line break and a backslash as three octal digits behind a backslash.
std::string Unescaped(std::string_view field) {
  const auto is_octal = [](char digit) { return digit >= '0' && digit <= '7'; };
  std::string text;
  for (size_t at = 0; at < field.size(); ++at) {
    const std::string_view code = field.substr(at + 1, 3);
    if (field[at] != '\\' || code.size() < 3 || !std::ranges::all_of(code, is_octal)) {
      text += field[at];
      continue;
    }
    text += static_cast<char>((code[0] - '0') * 64 + (code[1] - '0') * 8 + (code[2] - '0'));
    at += 3;
  }
  return text;
}

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// A line of mountinfo: number, parent, device numbers, root, mount point, options, optional fields, "-", file
// system, source, its options.
std::optional<Volume> ParseMountLine(std::string_view line) {
  const std::vector<std::string_view> fields = Split(line, ' ');
  const auto separator = std::ranges::find(fields.begin() + std::min<size_t>(fields.size(), 6), fields.end(), "-");
  if (fields.size() < 6 || fields.end() - separator < 3) return std::nullopt;
  return Volume{Unescaped(fields[4]), Unescaped(separator[2]), QString::fromStdString(Unescaped(separator[1]))};
}

// Tells the drives without touching their devices.
bool IsDrive(const Volume& volume) {
  if (volume.mount_point == "/") return true;
  if (IsInMemory(volume)) return IsUsersMountPlace(volume.mount_point);
  if (IsPseudoFileSystem(volume.file_system)) return false;
  // Containers bind single files of a local disk.
  return !volume.device.native().starts_with("/dev/") || IsFolder(volume.mount_point);
}

}  // namespace

std::optional<DriveType> ClassifyVolume(const Volume& volume) {
  return IsDrive(volume) ? std::optional(TypeOf(volume)) : std::nullopt;
}

std::vector<Volume> MountedVolumes(const Path& mount_table) {
  // Of two mounts on one point the later hides the earlier.
  std::map<Path, Volume> by_point = {{"/", {.mount_point = "/"}}};
  const QByteArray table = ReadFile(mount_table).ValueOr({});
  for (const std::string_view line : Split(std::string_view(table.data(), table.size()), '\n')) {
    if (auto volume = ParseMountLine(line)) {
      by_point[volume->mount_point] = std::move(*volume);
    }
  }
  std::vector<Volume> volumes;
  for (auto& [point, volume] : by_point) {
    if (IsDrive(volume)) volumes.push_back(std::move(volume));
  }
  return volumes;
}

}  // namespace platform
