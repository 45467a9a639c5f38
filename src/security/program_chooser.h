// The program chooser, Security.skn [SELECT]: picks the program and the arguments behind a button.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "framework/skin_dialog.h"
#include "platform/system/volumes.h"

namespace security {

class frmSelect : public framework::SkinDialog {
 public:
  frmSelect(framework::Suite& suite, QWidget* parent, const QString& command);

  // "" unless the chooser was accepted.
  QString InputText() const;

 private:
  // False, and the lists stay where they were, when the folder cannot be read.
  bool ShowFolder(platform::Path folder);
  void ShowDrive();
  void AddFolderRow(const platform::Path& path, int depth);
  void ChooseFile(const QString& name);

  std::vector<platform::Volume> drives_ = platform::MountedVolumes();
  std::vector<platform::Path> folder_rows_;
  platform::Path folder_;
  QComboBox Drive1_{this};
  QListWidget Dir1_{this};
  QListWidget File1_{this};
  QLineEdit txtSel_{this};
  QLineEdit txtSel2_{this};
};

}  // namespace security
