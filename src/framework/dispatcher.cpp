#include "framework/dispatcher.h"

#include "framework/command_trust.h"
#include "framework/messages.h"
#include "framework/password_gate.h"
#include "framework/skin_button.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/launch/command_line.h"

namespace framework {
namespace {

// A question about a command of any length stays on a screen of 1024 x 768: the middle of what is too long to show is
// left out, and the box says so.
constexpr qsizetype kLongestShown = 600;

// The cut keeps a written-out character ("<U+0020>") and a character of two UTF-16 units whole.
constexpr qsizetype kLongestWrittenOut = 10;  // "<U+10FFFF>"

QString Shown(const QString& text) {
  if (text.size() <= kLongestShown) return text;
  qsizetype head = kLongestShown / 2;
  if (const qsizetype open = text.lastIndexOf('<', head - 1);
      open >= 0 && head - open < kLongestWrittenOut && text.indexOf('>', open) >= head) {
    head = open;
  }
  if (text[head - 1].isHighSurrogate()) --head;
  qsizetype tail = text.size() - kLongestShown / 2;
  if (const qsizetype close = text.indexOf('>', tail);
      close >= 0 && close - tail < kLongestWrittenOut && text.lastIndexOf('<', close) < tail) {
    tail = close + 1;
  }
  if (tail < text.size() && text[tail].isLowSurrogate()) ++tail;
  return text.left(head) + QString("\n[... %1 characters not shown ...]\n").arg(tail - head) + text.mid(tail);
}

// Started as a program, the file that the command names is what runs, whatever it would lead to when opened.
CommandTarget TargetOf(const Suite& suite, const QString& command, Opening opening) {
  if (opening == Opening::Open) return TargetOf(suite, command);
  return {command, StaysInSuite(suite, command) ? std::nullopt : suite.Opener().ProgramTargetOf(command)};
}

// The box shows the command as the theme wrote it, and what it leads to, as plain text, with every character that could
// pass for another written out. Run trusts what the box showed: where that changed while the box was open, it asks
// again. Gives what was trusted, which is what starts; nothing on Cancel.
std::optional<CommandTarget> AllowedByUser(Suite& suite, QWidget& owner, const QString& command, Opening opening,
                                           bool& asked_user) {
  CommandTarget asked = TargetOf(suite, command, opening);
  for (; !IsTrustedCommand(suite, asked);) {
    asked_user = true;
    QString question = "A button of this theme runs a command that is not part of the suite:\n\n" +
                       Shown(platform::Unmistakable(command));
    if (asked.target) {
      question += asked.target->kind == platform::Target::Kind::LeadsOn ? "\n\nIt leads to:\n\n"
                  : asked.target->start                                 ? "\n\nWhat it starts:\n\n"
                                                                        : "\n\nThe file that it opens:\n\n";
      question += Shown(asked.target->shown);
    }
    question +=
        "\n\nRun it? Once you allow it, this command runs without asking again while what it runs stays the same.";
    if (AskChoice(&owner, question, {"Run", "Cancel"}, QMessageBox::Warning) != 0) return std::nullopt;
    CommandTarget now = TargetOf(suite, command, opening);
    if (now == asked) {
      platform::WarnOnFailure(TrustCommand(suite, asked));
      return asked;
    }
    asked = std::move(now);
  }
  return asked;
}

}  // namespace

Dispatcher::Dispatcher(Suite& suite, QWidget& owner, const Skin& skin, DialogManner manner, DispatchOptions options,
                       Hooks hooks)
    : suite_(suite), owner_(owner), skin_(skin), manner_(manner), options_(options), hooks_(std::move(hooks)) {}

void Dispatcher::Serve(const Layout& layout) {
  QObject::connect(&layout, &Layout::ButtonClicked, &owner_, [this](SkinButton* button) {
    // A click can only come in while a command runs from an event loop within it: a pause, an animation or a wait for
    // work on another thread. Dropped there, it would do nothing and say nothing.
    if (options_.exclusive && busy_) {
      waiting_.emplace_back(button);
    } else {
      Click(button->Entry());
    }
  });
}

void Dispatcher::Click(ButtonEntry button) {
  Run([&] { Obey(button); });
}

void Dispatcher::Obey(const ButtonEntry& button) {
  if (options_.password_gate && !PassPasswordGate(suite_, &owner_, skin_, button, manner_)) return;
  // The password box may have outlived the window's wish to stay.
  if (!hooks_.open()) return;
  if (options_.click_sound) suite_.PlaySkinSound(button.click_sound);
  hooks_.command(button);
}

void Dispatcher::RunWord(const QString& command) const {
  if (commands_.Run(command)) return;
  const auto parts = platform::SplitCommand(command);
  const QString file = parts ? Shown(platform::Unmistakable(parts->file)) : QString();
  if (IsSuiteWord(command)) {
    return ShowMessage(&owner_,
                       "This window has no command \"" + file +
                           "\". It is a command of the suite's programs, never a program to start, so nothing runs.",
                       QMessageBox::Warning);
  }
  const platform::Opener& opener = suite_.Opener();
  // Such a name never starts anything but the suite's own program, so where that is missing there is nothing to ask.
  if (parts && platform::Opener::NamesSuiteProgram(parts->file) && !opener.SuiteProgram(parts->file)) {
    return ShowMessage(&owner_, "The suite has no program \"" + file + "\", so nothing runs.", QMessageBox::Warning);
  }
  // A command of which no file can be cut out starts nothing, and is not worth a question.
  bool asked = false;
  std::optional<CommandTarget> allowed;
  if (parts) {
    allowed = AllowedByUser(suite_, owner_, command, options_.opening, asked);
    if (!allowed) return;
  }
  // The question may have outlived the window's wish to stay.
  if (!hooks_.open()) return;
  const auto start = allowed && allowed->target ? allowed->target->start : std::nullopt;
  const Result<void> opened = start                               ? opener.StartProgram(*start)
                              : options_.opening == Opening::Open ? opener.OpenCommand(command)
                                                                  : opener.StartCommandLine(command);
  // What the user allowed a moment ago is missed where it starts nothing.
  if (asked && !opened && !platform::IsRefusal(opened)) {
    platform::WarnOnFailure(opened);
    return ShowMessage(&owner_, "The command could not be started: " + platform::Unmistakable(opened.Failure().message),
                       QMessageBox::Warning);
  }
  ShowRefusal(&owner_, opened);
}

bool Dispatcher::Run(const std::function<void()>& work) {
  if (!hooks_.open() || (options_.exclusive && busy_)) return false;
  if (!options_.exclusive) {
    work();
    return true;
  }
  busy_ = true;
  if (hooks_.busy_changed) hooks_.busy_changed(true);
  work();
  // A button that a command before it took away or disabled has no turn: what it was clicked for is gone.
  while (!waiting_.empty() && hooks_.open()) {
    const QPointer<SkinButton> button = waiting_.front();
    waiting_.pop_front();
    if (button && button->isVisible() && button->isEnabled()) Obey(button->Entry());
  }
  waiting_.clear();
  busy_ = false;
  if (hooks_.busy_changed) hooks_.busy_changed(false);
  return true;
}

}  // namespace framework
