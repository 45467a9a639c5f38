// The export dialog: a category, some of its items, and the archive to put them in.
#pragma once

#include "science/transfer_dialog.h"

namespace science {

class frmExport final : public TransferDialog {
 public:
  explicit frmExport(ItemScreen& screen);

 private:
  void Restart() override;
  void Continue() override;
  void Transfer() override;

  QString category_;
};

}  // namespace science
