#include "framework/folder_lists.h"

#include "platform/files/file_io.h"

namespace framework {

using platform::Path;
using platform::PathText;

FolderLists::FolderLists(QWidget* form, QString extension, std::function<QString(const Path&)> note)
    : Drive1(form), Dir1(form), File1(form), extension_(std::move(extension)), note_(std::move(note)) {
  File1.setUniformItemSizes(true);
  for (const auto& drive : drives_) Drive1.addItem(PathText(drive.mount_point));
  QObject::connect(&Drive1, &QComboBox::activated, &Drive1, [this](int drive) {
    if (!ShowFolder(drives_[drive].mount_point)) ShowDrive();
  });
  QObject::connect(&Dir1, &QListWidget::activated, &Dir1,
                   [this](const QModelIndex& row) { ShowFolder(folder_rows_[row.row()]); });
}

bool FolderLists::ShowFolder(Path folder) {
  const auto entries = platform::ListFolder(folder);
  if (!entries) return false;
  folder_ = std::move(folder);
  folder_rows_.clear();
  file_rows_.clear();
  Dir1.clear();
  const QSignalBlocker unchosen(File1);
  File1.clear();

  // The way down to the folder, then the folders in it.
  Path way;
  for (const Path& name : folder_) AddFolderRow(way /= name, Dir1.count());
  const int depth = Dir1.count();
  for (const auto& entry : *entries) {
    if (entry.is_folder) {
      AddFolderRow(entry.path, depth);
    } else if (entry.name.endsWith(extension_, Qt::CaseInsensitive)) {
      file_rows_.push_back(entry.path);
      File1.addItem(note_ ? entry.name + note_(entry.path) : entry.name);
    }
  }
  Dir1.setCurrentRow(depth - 1);
  ShowDrive();
  return true;
}

std::optional<Path> FolderLists::CurrentFile() const {
  if (File1.currentRow() < 0) return std::nullopt;
  return file_rows_[File1.currentRow()];
}

void FolderLists::ShowDrive() {
  // Drives are in order of path, so the last that holds the folder is the innermost.
  for (int drive = 0; drive < std::ssize(drives_); ++drive) {
    const Path& mount_point = drives_[drive].mount_point;
    if (std::ranges::mismatch(mount_point, folder_).in1 == mount_point.end()) Drive1.setCurrentIndex(drive);
  }
}

void FolderLists::AddFolderRow(const Path& path, int depth) {
  folder_rows_.push_back(path);
  Dir1.addItem(QString(3 * depth, ' ') + PathText(path.has_filename() ? path.filename() : path));
}

}  // namespace framework
