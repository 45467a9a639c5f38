// The settings program's window: the protectable buttons, the themes and the theme's switches.
#pragma once

#include <QLabel>
#include <QListWidget>

#include "framework/main_window.h"
#include "security/button_settings.h"
#include "security/theme_settings.h"

namespace security {

class frmMain : public framework::MainWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 private:
  enum Label { Title, Protection, Command, HoverSound, ClickSound, SpokenWord, LabelCount };

  Result<void> AddList(const framework::LayoutEntry& entry);
  Result<void> AddLabel(const framework::LayoutEntry& entry);
  Result<void> AddPicture(const framework::LayoutEntry& entry);
  void AfterLayout() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  void LoadSecurityLists();
  void ShowRows();
  void ShowSelectedButton();
  void SelectButton(int row);
  void SelectTheme(int row);
  void ToggleSwitch(int row);

  void ChangePassword();
  void ChangeTheme();
  void ChangeButton(const std::function<Result<void>(ButtonSettings&)>& change);
  Result<void> ChangeCommand(ButtonSettings& button);
  Result<void> ChangeSound(ButtonSettings& button, ButtonField field);
  Result<void> ChangeVoiceWord(const ButtonSettings& button);
  Result<void> ResetButtonSettings(ButtonSettings& button);

  QPointer<QListWidget> button_list_;
  QPointer<QListWidget> theme_list_;
  QPointer<QListWidget> switch_list_;
  std::array<QPointer<QLabel>, LabelCount> lblInfo_;
  QPointer<framework::SkinPicture> theme_picture_;

  // A skin's header, or one of its buttons.
  std::vector<std::variant<QString, ButtonSettings>> button_rows_;
  std::vector<GlobalSwitchEntry> switches_;
  framework::SpokenWords words_;
  std::optional<ButtonSettings> selected_button_;
  // Its row in the button list, which keeps the mark.
  int selected_row_ = -1;
  QString selected_theme_;
};

}  // namespace security
