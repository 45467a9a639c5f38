#include "framework/main_window.h"

#include <QCloseEvent>
#include <QScreen>

#include "framework/application.h"
#include "framework/messages.h"
#include "platform/desktop/window_list.h"

namespace framework {

using namespace std::chrono_literals;

QRect DesktopArea(const platform::SettingsStore& store) {
  const QRect work_area = QGuiApplication::primaryScreen()->availableGeometry();
  if (!ParseSwitch(store.Read("General", "Running")).value_or(false)) return work_area;
  const auto edge = [&](const char* name, int fallback) {
    return std::clamp(ParseWholeNumber(store.Read("Screen", name)).value_or(fallback), -16000, 16000);
  };
  const int left = edge("Left", work_area.x());
  const int top = edge("Top", work_area.y());
  const QRect area(left, top, edge("Right", left + work_area.width()) - left,
                   edge("Bottom", top + work_area.height()) - top);
  return area.isEmpty() ? work_area : area;
}

MainWindow::MainWindow(Suite& suite, ProgramOptions options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      suite_(suite),
      options_(std::move(options)),
      skin_(suite.ChooseSkin(Application::Screen().width(), options_.section)),
      layout_(*this, suite, options_.manner.layout),
      dispatcher_(suite, *this, skin_, options_.manner,
                  {.password_gate = options_.password_gate, .exclusive = true, .opening = Opening::Open},
                  {.open = [this] { return !closing_; },
                   .command = [this](const ButtonEntry& button) { RunCommand(button); },
                   .busy_changed =
                       [this](bool busy) {
                         // A voice request may have waited for this, or match a button that has just appeared.
                         if (!busy && requests_) recheck_.start(0ms);
                       }}),
      pacing_(suite.DaverizeSkin().ReadPacing("DEFAULT")) {
  setWindowTitle(suite.AppTitle());
  AddCommands({{"QUIT", [this] { QuitProgram(); }}});
  dispatcher_.Serve(layout_);
  recheck_.setSingleShot(true);
  recheck_.callOnTimeout([this] { requests_->Check(); });
}

int MainWindow::Run() {
  if (options_.single_instance && !suite_.ClaimSingleInstance()) {
    const platform::WindowList windows;
    if (const auto running = windows.FindAppWindow(suite_.AppTitle())) windows.BringToFront(*running);
    return 0;
  }
  requests_.emplace(suite_, options_.requests,
                    RequestWatch::Handlers{.exit = [this] { ObeyExitRequest(true); },
                                           .voice = [this](const QString& command) { ObeyVoiceRequest(command); },
                                           .terminate = [this] { ObeyExitRequest(false); }});
  QTimer::singleShot(0, this, [this] { RunExclusively([this] { InitProgram(); }); });
  QApplication::exec();

  closing_ = true;
  layout_.Freeze();
  BeforeQuit();
  layout_.ClearLayout(suite_.DaverizeSkin().ReadPacing("DEFAULT", pacing_));
  AfterQuit();
  return 0;
}

void MainWindow::QuitProgram() {
  // Leaving the event loops unwinds every caller before anything they use is removed.
  if (!std::exchange(closing_, true)) QApplication::exit();
}

void MainWindow::WatchTypedText(QWidget& editor, TypedText typed) {
  std::erase_if(typed_text_, [](const auto& watched) { return !watched.first; });
  typed_text_.emplace_back(&editor, std::move(typed));
}

void MainWindow::ObeyExitRequest(bool may_stay) {
  // A termination signal may come while a request still asks.
  if (closing_ || std::exchange(asking_, true)) return;
  may_stay_ = may_stay;
  for (const auto& [editor, typed] : std::vector(typed_text_)) {
    if (!editor || !editor->isVisible() || !typed.changed()) continue;
    const Unsaved answer = AskAboutUnsavedText(editor, may_stay);
    if (answer == Unsaved::Discard) continue;
    if (answer == Unsaved::Keep) {
      // The request is turned down, and whoever asked sees it cleared while the window stays.
      requests_->HearExitAgain();
      asking_ = false;
      return;
    }
    typed.save();
    if (editor && editor->isVisible()) {
      // The save has said why it could not be made; ending now would lose the text.
      unsaved_editor_ = editor;
      editor->installEventFilter(this);
      requests_->HearExitAgain();
      asking_ = false;
      return;
    }
  }
  QuitProgram();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == unsaved_editor_ && event->type() == QEvent::Hide && !event->spontaneous()) {
    unsaved_editor_->removeEventFilter(this);
    unsaved_editor_ = nullptr;
    // Once the editor has finished closing, the request is answered as it would have been.
    QTimer::singleShot(0, this, [this] { ObeyExitRequest(may_stay_); });
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::InitProgram() {
  PlaceWindow();
  if (const auto colour = ReadColour(skin_, "DEFAULT", "BackGround")) SetBackColour(*this, *colour);
  suite_.PlaySkinSound(skin_.Text("DEFAULT", "StartupSound"));
  BeforeShow();
  show();
  layout_.LoadLayout(skin_, options_.section, pacing_);
  AfterLayout();
  ShowNotes(this, suite_.StartNotes());
  AskAboutWaitingChanges(this);
}

void MainWindow::PlaceWindow() { SetPlace(DesktopArea(suite_.Store())); }

void MainWindow::RunCommand(const ButtonEntry& button) { dispatcher_.RunWord(button.command); }

void MainWindow::SetPlace(const QRect& place) {
  setFixedSize(place.size());
  move(place.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  QuitProgram();
}

void MainWindow::ObeyVoiceRequest(const QString& command) {
  // Before the start has built the layout there is nothing to match; once it is over the request is looked at again.
  if (DispatchBusy() || closing_ || layout_.Revision() == 0) return;
  // A click under an open box or menu would run behind the user's back. Qt tells of no box closing, so while one is
  // open a waiting request is looked at four times a second.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return recheck_.start(250ms);
  const int revision = layout_.Revision();
  bool taken = false;
  for (const SkinButton* button : layout_.Buttons()) {
    if (button->Command() != command) continue;
    if (!std::exchange(taken, true)) requests_->TakeVoiceRequest(command);
    dispatcher_.Click(button->Entry());
    if (layout_.Revision() != revision) return;
  }
  if (!taken) requests_->NoteUnmatchedVoiceRequest(command);
}

}  // namespace framework
