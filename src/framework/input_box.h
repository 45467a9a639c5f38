// The skinned input box, daverize.skn [INPUT].
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "framework/skin_dialog.h"

namespace framework {

class frmInput : public SkinDialog {
 public:
  // The question stands where [INPUT] `Prompt` places it; a skin without that key tells its own in its picture.
  frmInput(Suite& suite, QWidget* parent, const DialogManner& manner, bool password_mode, const QString& question = {},
           const QString& suggestion = {});

  // Whether the theme's box can put any question; a skin whose picture holds the gate's words cannot.
  static bool AsksAnyQuestion(const Suite& suite);

  // "" unless the box was accepted.
  QString InputText() const { return result() == Accepted ? txtInput_.text() : QString(); }

 private:
  void AcceptInput() { accept(); }

  QLabel lblQuestion_{this};
  QLineEdit txtInput_{this};
};

// The suite's own password, asked in the skinned box as the password gate asks it; in a plain box only where the
// theme's box can put no question. Nothing when cancelled.
std::optional<QString> AskPassword(Suite& suite, QWidget* parent, const DialogManner& manner, const QString& question,
                                   const QString& suggestion = {});

}  // namespace framework
