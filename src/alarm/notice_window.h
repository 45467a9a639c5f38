// The notice of an alarm: above all other windows, without taking the keyboard, sounding until it is closed.
#pragma once

#include <QAbstractButton>
#include <QScrollArea>

#include "framework/main_window.h"
#include "platform/audio/sound_player.h"

namespace alarms {

class frmMain : public framework::MainWindow {
 public:
  frmMain(framework::Suite& suite, QString text);

 protected:
  void InitProgram() override;
  void PlaceWindow() override;
  void AfterQuit() override { sound_.reset(); }
  // Return and Escape dismiss the notice once the user has given it the keyboard.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Result<void> PlaceLabel(const framework::LayoutEntry& entry);
  void ShowText(QScrollArea& area);
  void SupplyWhatTheSkinLacks();

  QString text_;
  bool text_shown_ = false;
  QPointer<QAbstractButton> dismiss_;
  std::optional<platform::Sound> sound_;
};

}  // namespace alarms
