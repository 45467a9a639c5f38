// The Shell's bar. Alone with a window manager it is the desktop's panel and starts the session's programs (replacement
// mode); beside another desktop it stands in for that one's panel (companion mode).
#pragma once

#include <future>

#include "framework/main_window.h"
#include "platform/desktop/bar_tips.h"
#include "platform/desktop/other_panels.h"
#include "platform/desktop/work_area.h"
#include "platform/tray/desktop_tray.h"
#include "shell/action_panel.h"
#include "shell/clock_label.h"
#include "taskora/sys_tray.h"

namespace shell {

class frmMain : public framework::MainWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 protected:
  void PlaceWindow() override;
  void BeforeShow() override;
  void AfterLayout() override;
  void AfterQuit() override;
  void moveEvent(QMoveEvent* event) override;

 private:
  Result<void> PlaceTaskBox(const framework::LayoutEntry& entry);
  void PlaceTray();
  void PlaceClock();

  bool IsShellReplacement() const;
  void StartAsReplacement();
  void StartAsCompanion();
  void StandClearOfOtherPanels();
  void KeepBarInPlace();
  void UpdateWorkArea();

  void OpenPanel(ActionMode mode);

  platform::WindowList windows_;
  platform::BarTips tips_{*this};
  platform::WorkArea work_area_{*this};
  std::optional<platform::OtherPanels> other_panels_;
  platform::DesktopTray tray_owners_;
  taskora::SysTray SysTray1_;
  ClockLabel lblTime_;
  platform::InstalledApplications applications_;
  std::future<void> reading_applications_;
  QRect skin_place_;
  QRect place_;
};

}  // namespace shell
