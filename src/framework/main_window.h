// The main window of a program: its start-up, the dispatcher of its buttons, the requests it obeys and its end. A
// program derives from it, hands it a table of element kinds and a table of command words, and fills in the steps it
// needs. The constructor should do no more than that, for a second instance ends before any step runs.
#pragma once

#include "framework/dispatcher.h"
#include "framework/layout.h"
#include "framework/request_watch.h"
#include "framework/skin_dialog.h"

namespace framework {

// Where programs stand: the launcher's desktop area while it runs, otherwise the work area.
QRect DesktopArea(const platform::SettingsStore& store);

struct ProgramOptions {
  QString section = "DEFAULT";  // the layout that start-up builds
  bool single_instance = true;
  RequestWatch::Kinds requests = RequestWatch::Kinds::ExitAndVoice;
  bool password_gate = true;
  DialogManner manner;  // its layout options are the main window's too
};

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(Suite& suite, ProgramOptions options = {});

  // Runs the program to its end and returns the exit status.
  int Run();
  // Open dialogs and pauses return at once, the running command finishes, and then the window is taken down.
  void QuitProgram();
  bool Closing() const { return closing_; }
  struct TypedText {
    std::function<bool()> changed;
    // Closes the editor once the text is safe; where that cannot be, it says why and leaves the editor open.
    std::function<void()> save;
  };
  // For an editor while it lives: an exit request or a termination signal first asks whether to save what was typed
  // into it. Cancel at an exit request keeps the program and the text and clears the request; a termination signal
  // offers no way to keep it unsaved. Where the save fails, the editor stays open with the text for the user to mend
  // or drop, and the program ends once it has closed.
  void WatchTypedText(QWidget& editor, TypedText typed);

  Suite& TheSuite() const { return suite_; }
  const Skin& TheSkin() const { return skin_; }
  Layout& TheLayout() { return layout_; }
  const DialogManner& Manner() const { return options_.manner; }
  Pacing ThePacing() const { return pacing_; }

  void AddKinds(const Layout::Kinds& kinds) { layout_.AddKinds(kinds); }
  // "QUIT" is there already.
  void AddCommands(const CommandTable::Commands& commands) { dispatcher_.AddCommands(commands); }

  // True during start-up and while a command runs. A button clicked meanwhile has its turn after it; a voice request
  // waits.
  bool DispatchBusy() const { return dispatcher_.Busy(); }
  // Runs `work` as a command, for what starts from a list, a menu or a key. False when it was dropped.
  bool RunExclusively(const std::function<void()>& work) { return dispatcher_.Run(work); }

 protected:
  // PlaceWindow, colour and start-up sound, BeforeShow, the window and its layout, AfterLayout.
  virtual void InitProgram();
  // Fills the desktop area.
  virtual void PlaceWindow();
  virtual void BeforeShow() {}
  virtual void AfterLayout() {}
  // After the gate and the click sound: a command word, or else something to open.
  virtual void RunCommand(const ButtonEntry& button);
  // Around the removal of the layout. They run also when the end came during start-up.
  virtual void BeforeQuit() {}
  virtual void AfterQuit() {}

  // A layout does not follow its window, so the window keeps the size it is given.
  void SetPlace(const QRect& place);
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // `may_stay` for an exit request, which the user may turn down; a termination signal may not be.
  void ObeyExitRequest(bool may_stay);
  void ObeyVoiceRequest(const QString& command);

  Suite& suite_;
  ProgramOptions options_;
  Skin skin_;
  Layout layout_;
  Dispatcher dispatcher_;
  Pacing pacing_;
  std::optional<RequestWatch> requests_;
  // A voice request that had to wait is looked at again.
  QTimer recheck_;
  std::vector<std::pair<QPointer<QWidget>, TypedText>> typed_text_;
  // The editor whose save an exit request could not make: the request is answered when it closes.
  QPointer<QWidget> unsaved_editor_;
  bool asking_ = false;
  bool may_stay_ = false;
  bool closing_ = false;
};

}  // namespace framework
