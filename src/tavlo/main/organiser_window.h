// The organiser's one window: the start page, and the mode screens that are laid over it.
#pragma once

#include "tavlo/main/screen_host.h"

namespace tavlo {

class frmMain : public framework::MainWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 protected:
  void AfterLayout() override;
  void RunCommand(const framework::ButtonEntry& button) override;
  void BeforeQuit() override { screens_.Stop(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetupDataStore();
  void QuitOrganiser();

  ScreenHost screens_{*this};
};

}  // namespace tavlo
