// The chooser that asks what a drop is to do, section [FILEBOX] of the program's skin.
#pragma once

#include <QLabel>

#include "filemanager/file_operations.h"
#include "framework/main_window.h"

namespace filemanager {

class frmFile : public framework::SkinDialog {
 public:
  frmFile(framework::MainWindow& owner, const framework::Layout::Kinds& kinds);

  // Nothing when it was closed without a choice.
  std::optional<FileOperation> Ask(const Path& source, const Path& target);

 private:
  void AfterLayout() override;

  QLabel lblInput_{this};
  QStringList lines_;
  std::optional<FileOperation> choice_;
};

}  // namespace filemanager
