// The import dialog: an archive, a category, and the members to put in it.
#pragma once

#include "framework/folder_lists.h"
#include "science/transfer_dialog.h"
#include "science/unzip.h"

namespace science {

class frmImport final : public TransferDialog {
 public:
  // `password_refused` outlives the dialog: once the question was left unanswered, it is not asked again.
  frmImport(ItemScreen& screen, bool& password_refused);

 private:
  void Restart() override;
  void Continue() override;
  void Transfer() override;

  void SetChooserVisible(bool visible);
  Overwrite AskToReplace(const QString& member);
  QString AskForPassword(bool wrong);

  bool& password_refused_;
  framework::FolderLists chooser_{this, ".zip", DamageNote};
  Path archive_;
  QString category_;
};

}  // namespace science
