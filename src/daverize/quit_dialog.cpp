#include "daverize/quit_dialog.h"

namespace daverize {

frmQuit::frmQuit(framework::Suite& suite, QWidget* parent, const framework::DialogManner& manner)
    : SkinDialog(suite, parent, suite.DaverizeSkin(), {framework::Suite::TitleOf("Quit"), "QUIT", {312, 206}, manner}) {
  const auto choose = [this](QuitChoice choice) { return [this, choice] { choice_ = choice; }; };
  AddCommands({
      {"CANCEL", choose(QuitChoice::Cancel)},
      {"LOGOFF", choose(QuitChoice::Logoff)},
      {"QUIT", choose(QuitChoice::Quit)},
      {"REBOOT", choose(QuitChoice::Reboot)},
      {"SHUTDOWN", choose(QuitChoice::Shutdown)},
  });
}

void frmQuit::OnButton(const framework::ButtonEntry& button) {
  quit_sound_ = button.click_sound;
  RunCommand(button.command);
  accept();
}

}  // namespace daverize
