// The launcher's window: first the start-up screen, then the frame around the desktop.
#pragma once

#include "daverize/background_sound.h"
#include "daverize/close_suite.h"
#include "daverize/quit_dialog.h"
#include "framework/main_window.h"
#include "platform/desktop/work_area.h"

namespace daverize {

class frmMain : public framework::MainWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 private:
  void InitProgram() override;
  void PlaceWindow() override;
  void BeforeQuit() override;
  void AfterQuit() override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

  void SetUpDesktop();
  // Where the screen is smaller than the theme's skins need, their buttons would lie on each other.
  void SayWhereTheScreenIsTooSmall();
  void TakeWorkArea();
  void HoldPlace();
  void Restore();

  void ShowAboutBox();
  void StartScreenSaver();
  void MinimizeDaverize();
  void QuitDaverize();
  void SuiteClosed(SuiteClosing::Outcome outcome, const Result<void>& result);

  QRect frame_;
  QRect work_area_rect_;  // empty when the skin has no windows area
  bool resize_ = false;
  bool set_up_ = false;
  bool minimized_ = false;
  platform::WorkArea work_area_{*this};
  std::optional<BackgroundSound> background_sound_;
  QuitChoice quit_choice_ = QuitChoice::Quit;
  QString quit_sound_;
  // What the frame does once the suite's programs have gone: quits, or minimises.
  std::function<void()> after_closing_;
  SuiteClosing suite_closing_{TheSuite(), [this](auto outcome, const auto& result) { SuiteClosed(outcome, result); }};
};

}  // namespace daverize
