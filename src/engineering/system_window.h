// The system information window: the report, the mixer, and the buttons that open the desktop's settings tools.
#pragma once

#include <QPlainTextEdit>

#include "engineering/mixer_panel.h"
#include "engineering/system_report.h"
#include "platform/launch/desktop_tools.h"

namespace engineering {

class frmMain : public framework::MainWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 private:
  Result<void> AddTextBox(const framework::LayoutEntry& entry);
  void AfterLayout() override;
  void BeforeQuit() override;

  void OpenControlPanelApplet(const platform::ToolTable& tools);
  void OpenMixer();
  void WriteSystemReport();
  void FillTextBox(size_t number, const std::function<QStringList(Columns)>& lines);

  std::optional<platform::DriveSurvey> drives_;
  std::optional<platform::Mixer> mixer_;
  std::optional<MixerPanel> panel_;
};

}  // namespace engineering
