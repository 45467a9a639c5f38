// A drive list, a folder list and a file list that follow each other. The form places them.
#pragma once

#include <QComboBox>
#include <QListWidget>

#include "platform/system/volumes.h"

namespace framework {

class FolderLists {
 public:
  // The file list holds the names that end in `extension`, in any letter case, each followed by what `note` says of
  // its file.
  explicit FolderLists(QWidget* form, QString extension = {}, std::function<QString(const platform::Path&)> note = {});

  // False, and the lists stay where they were, when the folder cannot be read.
  bool ShowFolder(platform::Path folder);
  std::optional<platform::Path> CurrentFile() const;

  QComboBox Drive1;
  QListWidget Dir1;
  QListWidget File1;

 private:
  void ShowDrive();
  void AddFolderRow(const platform::Path& path, int depth);

  QString extension_;
  std::function<QString(const platform::Path&)> note_;
  std::vector<platform::Volume> drives_ = platform::MountedVolumes();
  std::vector<platform::Path> folder_rows_;
  std::vector<platform::Path> file_rows_;
  platform::Path folder_;
};

}  // namespace framework
