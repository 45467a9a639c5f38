// The skinned input box, daverize.skn [INPUT].
#pragma once

#include <QLineEdit>

#include "framework/skin_dialog.h"

namespace framework {

class frmInput : public SkinDialog {
 public:
  frmInput(Suite& suite, QWidget* parent, const DialogManner& manner, bool password_mode);

  // "" unless the box was accepted.
  QString InputText() const { return result() == Accepted ? txtInput_.text() : QString(); }

 private:
  void AcceptInput() { accept(); }

  QLineEdit txtInput_{this};
};

}  // namespace framework
