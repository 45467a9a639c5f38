#include "daverize/quit_dialog.h"

namespace daverize {

frmQuit::frmQuit(framework::Suite& suite, QWidget* parent, const framework::DialogManner& manner)
    : SkinDialog(suite, parent, suite.DaverizeSkin(),
                 {.caption = framework::Suite::TitleOf("Quit"),
                  .section = "QUIT",
                  .design_size = {312, 206},
                  .manner = manner,
                  .dispatch = {.click_sound = false},
                  .default_command = "QUIT"}) {
  const auto choose = [this](QuitChoice choice) { return [this, choice] { choice_ = choice; }; };
  AddCommands({
      {"CANCEL", choose(QuitChoice::Cancel)},
      {"LOGOFF", choose(QuitChoice::Logoff)},
      {"QUIT", choose(QuitChoice::Quit)},
      {"REBOOT", choose(QuitChoice::Reboot)},
      {"SHUTDOWN", choose(QuitChoice::Shutdown)},
  });
}

void frmQuit::RunCommand(const framework::ButtonEntry& button) {
  quit_sound_ = button.click_sound;
  SkinDialog::RunCommand(button);
  accept();
}

}  // namespace daverize
