#include "framework/password_gate.h"

#include "framework/input_box.h"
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
    return false;
  }
  suite.PlayGlobalSound("PassOkSound");
  return Pause(2000ms);
}

}  // namespace framework
