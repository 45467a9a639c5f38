// The one way that a skin button's click runs, in main windows and dialogs alike: at most one command at a time where
// the window asks for that, the password gate where it has one, the click sound, and then one of the window's command
// words or else the opener, which a command that leaves the suite reaches only once it is trusted.
#pragma once

#include <QPointer>
#include <deque>

#include "framework/command_table.h"
#include "framework/dialog_manner.h"

namespace framework {

class SkinButton;

// What becomes of a command that is none of the window's words.
enum class Opening {
  Open,         // the one opener: a suite program, a file, a folder, a program on PATH or an address
  CommandLine,  // started as a program with its arguments
};

struct DispatchOptions {
  // A button whose password flag is set runs only after the password was typed.
  bool password_gate = false;
  // One command at a time. A button clicked meanwhile, in a pause or while the command waits for work on another
  // thread, has its turn once the command is over, if it is still on show then.
  bool exclusive = false;
  bool click_sound = true;
  Opening opening = Opening::CommandLine;
};

class Dispatcher {
 public:
  struct Hooks {
    // False once the window is closed or closing: nothing more starts.
    std::function<bool()> open;
    // After the gate and the sound; the window's own step, which ends in RunWord.
    std::function<void(const ButtonEntry&)> command;
    // With true before an exclusive run, with false after it. May be empty.
    std::function<void(bool busy)> busy_changed;
  };

  Dispatcher(Suite& suite, QWidget& owner, const Skin& skin, DialogManner manner, DispatchOptions options, Hooks hooks);

  // The clicks of the layout's buttons.
  void Serve(const Layout& layout);
  // "QUIT" and the like: upper case, or the program stops at once.
  void AddCommands(const CommandTable::Commands& commands) { commands_.Add(commands); }

  // A button's whole way. A copy, because the command may remove the button.
  void Click(ButtonEntry button);
  // A command word, or else the opener; a command that leaves the suite asks first unless it is trusted (see
  // command_trust.h).
  void RunWord(const QString& command) const;

  bool Busy() const { return busy_; }
  // Runs `work` as a command, exclusively where the options say so. False when it was dropped.
  bool Run(const std::function<void()>& work);

 private:
  // The gate, the sound and the command.
  void Obey(const ButtonEntry& button);

  Suite& suite_;
  QWidget& owner_;
  const Skin& skin_;
  DialogManner manner_;
  DispatchOptions options_;
  Hooks hooks_;
  CommandTable commands_;
  bool busy_ = false;
  // Clicked while a command ran, in the order of the clicks.
  std::deque<QPointer<SkinButton>> waiting_;
};

}  // namespace framework
