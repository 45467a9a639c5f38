// The skinned dialog: a frameless modal window in the shape of its section's `BackGround` picture, or a rectangle
// where that is a colour. "QUIT" closes it, and a command that is none of its words is started as a command line.
#pragma once

#include <QDialog>

#include "framework/command_table.h"
#include "framework/layout.h"

namespace framework {

// What all the dialogs of one program have in common.
struct DialogManner {
  LayoutOptions layout;
  bool topmost = false;
};

struct DialogOptions {
  QString caption;
  QString section;
  // Entries that count from the right or bottom edge refer to this size, not to the picture's.
  QSize design_size{339, 125};
  DialogManner manner;
  QString pacing_section = "STARTUP";  // of daverize.skn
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
  void AddCommands(const CommandTable::Commands& commands) { commands_.Add(commands); }

  // Places a control by a named key of the section: x, y, w, h, back colour, text colour, font name, font size. False,
  // and the control untouched, when the key is missing or unreadable.
  bool PlaceByKey(QWidget& control, const QString& key) const;

  // After the layout is built and the window shaped, before it is shown.
  virtual void AfterLayout() {}
  // Centred on the screen.
  virtual void PlaceWindow();
  // Plays the click sound and runs the command.
  virtual void OnButton(const ButtonEntry& button);
  void RunCommand(const QString& command);

 private:
  Suite& suite_;
  Skin skin_;
  QString section_;
  QString pacing_section_;
  Layout layout_;
  CommandTable commands_;
};

}  // namespace framework
