#include "voice/voice_window.h"

#include "framework/application.h"
#include "framework/look.h"
#include "framework/main_window.h"
#include "framework/row_text.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/speech/grammar.h"

namespace voice {

using namespace framework;

frmMain::frmMain(Suite& suite)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint), suite_(suite) {
  setWindowTitle(suite.AppTitle());
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(435, 114);
  SetBackColour(*this, Qt::black);
  const std::tuple<QWidget*, const char*, QRect> controls[] = {
      {&lstBoxWords_, "Spoken words", {8, 8, 225, 69}},
      {&lstBoxActions_, "Actions", {240, 8, 185, 69}},
      {&lblTime_, "", {8, 80, 297, 25}},
      {&Command1_, "", {312, 80, 113, 25}},
  };
  for (const auto& [control, name, place] : controls) {
    control->setAccessibleName(name);
    control->setGeometry(place);
  }
  for (QListWidget* list : {&lstBoxWords_, &lstBoxActions_}) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Otherwise every row of the theme's words is laid out at the start, to find the widest.
    list->setUniformItemSizes(true);
    list->setItemDelegate(new RowTextDelegate(list));
  }
  Look{QColor(255, 128, 128), Qt::black, {}, 7}.ApplyTo(lblTime_);
  lblTime_.setWordWrap(true);
  lblTime_.setIndent(4);
  lblTime_.setTextFormat(Qt::PlainText);
  Command1_.setToolTip("Stops listening and closes the voice commands");

  connect(&Command1_, &QPushButton::clicked, this, &QWidget::close);
  connect(&recogniser_, &platform::Recogniser::PhraseHeard, this, &frmMain::ObeyPhrase);
  connect(&recogniser_, &platform::Recogniser::Failed, this, &frmMain::ShowStatus);
}

int frmMain::Run() {
  if (!suite_.ClaimSingleInstance()) return 0;
  const RequestWatch requests(suite_, RequestWatch::Kinds::Exit, {.exit = [] { QApplication::exit(); }});
  if (const auto built = BuildVoiceGrammar(); !built) ShowStatus(built.Failure().message);
  move(DesktopArea(suite_.Store()).bottomRight() - rect().bottomRight() - QPoint(16, 16));
  show();
  return QApplication::exec();
}

Result<void> frmMain::BuildVoiceGrammar() {
  commands_ = TRY(ReadVoiceCommands(suite_, Application::Screen().width()));
  QStringList words;
  for (const VoiceCommand& command : commands_) {
    words += command.word;
    lstBoxActions_.addItem(command.Action());
  }
  lstBoxWords_.addItems(words);
  const platform::Path grammar = (suite_.ProgramDir() / "voice-words.txt").Resolve();
  TRY(platform::WriteGrammar(grammar, words));
  recogniser_.Listen(grammar);
  return {};
}

void frmMain::ObeyPhrase(const QString& phrase) {
  // Of two buttons of one program only the later counts. The store is watched, so the earlier must never be written.
  QMap<QString, const VoiceCommand*> requests;
  lstBoxWords_.clearSelection();
  for (int row = 0; row < std::ssize(commands_); ++row) {
    const VoiceCommand& command = commands_[row];
    if (command.word != phrase) continue;
    requests[command.program.toCaseFolded()] = &command;
    lstBoxWords_.setCurrentRow(row);
    lstBoxActions_.setCurrentRow(row);
  }
  for (const VoiceCommand* request : std::as_const(requests)) Request(*request);
}

void frmMain::Request(const VoiceCommand& command) {
  const QString& program = command.program;
  // A program is known by the claim that it holds while it runs, as the suite's programs know each other, never by
  // its caption: the launcher's frame has none of the program's word.
  if (!suite_.IsRunning(program)) {
    ShowStatus(program + " is not open, so " + command.command + " was not done.");
    return;
  }
  // What was said of an earlier request must not pass for this one.
  const auto written =
      suite_.Store().Write({{"Voice", program, command.command}, {"VoiceUnmatched", program, QString()}});
  if (!written) return ShowStatus(written.Failure().message);
  ShowStatus("Waiting for " + program + " to take " + command.command + ".");
  waiting_[program.toCaseFolded()] = command;
  if (!store_watch_) store_watch_.emplace(suite_.Store().Location(), [this] { FollowRequests(); });
  FollowRequests();
}

void frmMain::FollowRequests() {
  for (auto request = waiting_.begin(); request != waiting_.end();) {
    const VoiceCommand& asked = request->second;
    if (suite_.Store().Read("Voice", asked.program).isEmpty()) {
      ShowStatus("Welcome to Kestrovan: Pellumor is currently executing command: " + asked.Action());
      request = waiting_.erase(request);
      continue;
    }
    // It stays asked for, and is done if a later screen of the program brings such a button.
    if (suite_.Store().Read("VoiceUnmatched", asked.program) == asked.command) {
      ShowStatus(asked.program + " shows no button for " + asked.command + " now, so it is not done.");
    }
    ++request;
  }
}

void frmMain::ShowStatus(const QString& text) {
  lblTime_.setText(text);
  lblTime_.setToolTip("<p>" + text.toHtmlEscaped());
}

void frmMain::closeEvent(QCloseEvent*) { QApplication::exit(); }

}  // namespace voice
