#include "framework/password_gate.h"

#include "framework/input_box.h"
#include "framework/messages.h"
#include "framework/pause.h"

namespace framework {

using namespace std::chrono_literals;

bool PassPasswordGate(Suite& suite, QWidget* parent, const Skin& skin, const ButtonEntry& button,
                      const DialogManner& manner) {
  if (!skin.ReadButtonPasswordFlag(button.section, button.number)) return true;
  suite.PlayGlobalSound("PassStartSound");
  frmInput box(suite, parent, manner, true);
  box.ShowModal();
  if (!suite.IsPassword(box.InputText())) {
    suite.PlayGlobalSound("PassFailSound");
    // Shown too, for the sound may be off; a prompt that the user closed needs no answer.
    if (box.result() == QDialog::Accepted) ShowMessage(parent, "The password is wrong.", QMessageBox::Warning);
    return false;
  }
  suite.PlayGlobalSound("PassOkSound");
  return Pause(2000ms);
}

}  // namespace framework
