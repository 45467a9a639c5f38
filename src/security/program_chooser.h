// The program chooser, Security.skn [SELECT]: picks the program and the arguments behind a button.
#pragma once

#include <QLineEdit>

#include "framework/folder_lists.h"
#include "framework/skin_dialog.h"

namespace security {

class frmSelect : public framework::SkinDialog {
 public:
  frmSelect(framework::Suite& suite, QWidget* parent, const QString& command);

  // "" unless the chooser was accepted.
  QString InputText() const;

 private:
  // Refuses a program that would not read back as itself.
  void AcceptSelection();
  void ChooseFile();

  framework::FolderLists lists_{this};
  QLineEdit txtSel_{this};
  QLineEdit txtSel2_{this};
};

}  // namespace security
