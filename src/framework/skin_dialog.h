// The skinned dialog: a frameless modal window in the shape of its section's `BackGround` picture, or a rectangle
// where that is a colour. "QUIT" closes it, and by default a command that is none of its words is started as a command
// line, with neither password gate nor exclusive run.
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
  // Centred on the screen.
  virtual void PlaceWindow();
  // After the gate and the click sound: a command word, or else something to start.
  virtual void RunCommand(const ButtonEntry& button) { dispatcher_.RunWord(button.command); }
  // With true before an exclusive run, with false after it.
  virtual void BusyChanged(bool /*busy*/) {}

 private:
  Suite& suite_;
  Skin skin_;
  QString section_;
  QString pacing_section_;
  Layout layout_;
  Dispatcher dispatcher_;
};

}  // namespace framework
