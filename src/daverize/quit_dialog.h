// The quit dialog, daverize.skn [QUIT]. It only records the choice; every button closes it.
#pragma once

#include "framework/skin_dialog.h"

namespace daverize {

enum class QuitChoice { Cancel, Shutdown, Reboot, Logoff, Quit };

class frmQuit : public framework::SkinDialog {
 public:
  frmQuit(framework::Suite& suite, QWidget* parent, const framework::DialogManner& manner);

  QuitChoice Choice() const { return choice_; }
  // The click sound of the button that closed the dialog, which the dialog does not play itself.
  const QString& QuitSound() const { return quit_sound_; }

 private:
  void RunCommand(const framework::ButtonEntry& button) override;

  QuitChoice choice_ = QuitChoice::Cancel;
  QString quit_sound_;
};

}  // namespace daverize
