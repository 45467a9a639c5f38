// The skinned dialog: a frameless modal window in the shape of its section's `BackGround` picture, or a rectangle
// where that is a colour. "QUIT" closes it, and by default a command that is none of its words is started as a command
// line, with neither password gate nor exclusive run. Tab and Shift+Tab move among its buttons and controls; Return or
// Space clicks the button that has the keyboard, Return elsewhere the default button unless a control took it, and
// Escape closes the dialog.
#pragma once

#include <QDialog>

#include "framework/dispatcher.h"

namespace framework {

struct DialogOptions {
  QString caption;
  QString section;
  // Entries that count from the right or bottom edge refer to this size, not to the picture's.
  QSize design_size{339, 125};
  DialogManner manner;
  QString pacing_section = "STARTUP";  // of daverize.skn
  DispatchOptions dispatch;
  // The command of the button that the theme draws as the default. It starts with the keyboard, unless a control of
  // the dialog takes it first.
  QString default_command = "OK";
};

class SkinDialog : public QDialog {
  Q_OBJECT

 public:
  SkinDialog(Suite& suite, QWidget* parent, Skin skin, DialogOptions options);

  // Builds the dialog and returns when it has closed; true when it was accepted.
  bool ShowModal();

 protected:
  Suite& TheSuite() const { return suite_; }
  const Skin& TheSkin() const { return skin_; }
  Layout& TheLayout() { return layout_; }
  void AddKinds(const Layout::Kinds& kinds) { layout_.AddKinds(kinds); }
  void AddCommands(const CommandTable::Commands& commands) { dispatcher_.AddCommands(commands); }
  // Runs `work` as a command, exclusively where the options say so. False when it was dropped.
  bool RunAsCommand(const std::function<void()>& work) { return dispatcher_.Run(work); }

  // Places a control by a named key of the section: x, y, w, h, back colour, text colour, font name, font size. False,
  // and the control untouched, when the key is missing or unreadable.
  bool PlaceByKey(QWidget& control, const QString& key) const;

  // After the layout is built and the window shaped, before it is shown.
  virtual void AfterLayout() {}
  // Centred on the window of its parent, or on the screen without one.
  virtual void PlaceWindow();
  // After the gate and the click sound: a command word, or else something to start.
  virtual void RunCommand(const ButtonEntry& button) { dispatcher_.RunWord(button.command); }
  // With true before an exclusive run, with false after it.
  virtual void BusyChanged(bool /*busy*/) {}

  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TakeKeyboard();
  SkinButton* DefaultButton() const;

  Suite& suite_;
  Skin skin_;
  QString section_;
  QString pacing_section_;
  QString default_command_;
  Layout layout_;
  Dispatcher dispatcher_;
};

}  // namespace framework
