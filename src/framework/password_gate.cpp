#include "framework/password_gate.h"

#include "framework/input_box.h"
#include "framework/messages.h"
#include "framework/pause.h"
#include "framework/theme_buttons.h"
#include "platform/files/file_changes.h"

namespace framework {

using namespace std::chrono_literals;

namespace {

// A change of the override files that was cut short and is not settled yet, because its folder is not where it was or
// taking it back failed, may leave the skins of a program for different widths disagreeing about a button; the hidden
// files that it leaves in the theme folder tell that it may be so. Meanwhile a button that any width protects asks at
// every width.
bool IsProtectedAtAnyWidth(const Suite& suite, const Skin& skin, const ButtonEntry& button) {
  if (!platform::HoldsNamesLeftBySave(suite.ThemeFolder().Resolve())) return false;
  const auto skins = ThemeSkins(suite);
  if (!skins) return true;
  const auto is_this = [&](const Skin& other) {
    return platform::EqualsIgnoringCase(other.SkinName(), skin.SkinName());
  };
  const auto protects = [&](const Skin& other) { return other.ReadButtonPasswordFlag(button.section, button.number); };
  for (const ProgramSkins& program : GroupByProgram(*skins)) {
    if (std::ranges::any_of(program.skins, is_this)) return std::ranges::any_of(program.skins, protects);
  }
  return false;
}

}  // namespace

bool PassPasswordGate(Suite& suite, QWidget* parent, const Skin& skin, const ButtonEntry& button,
                      const DialogManner& manner) {
  if (!skin.ReadButtonPasswordFlag(button.section, button.number) && !IsProtectedAtAnyWidth(suite, skin, button)) {
    return true;
  }
  suite.PlayGlobalSound("PassStartSound");
  frmInput box(suite, parent, manner, true, "This button is protected. Type your password.");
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
