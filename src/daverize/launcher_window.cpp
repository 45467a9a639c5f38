#include "daverize/launcher_window.h"

#include "daverize/close_suite.h"
#include "daverize/frame_areas.h"
#include "daverize/startup_screen.h"
#include "daverize/suite_start.h"
#include "framework/application.h"
#include "framework/messages.h"
#include "framework/pause.h"
#include "framework/screen_fit.h"
#include "platform/base/log.h"
#include "platform/system/session.h"

namespace daverize {

using namespace framework;
using platform::ExitMode;
using platform::WarnOnFailure;

namespace {

ProgramOptions LauncherOptions() {
  return {.single_instance = false,
          .requests = RequestWatch::Kinds::Voice,
          .manner = {.layout = {.pictures = kControlPlacement, .pause_for_every_frame = true}, .topmost = true}};
}

std::optional<std::pair<ExitMode, const char*>> SystemExitOf(QuitChoice choice) {
  switch (choice) {
    case QuitChoice::Shutdown: return {{ExitMode::PowerOff, "The computer could not be shut down."}};
    case QuitChoice::Reboot: return {{ExitMode::Restart, "The computer could not be restarted."}};
    case QuitChoice::Logoff: return {{ExitMode::LogOff, "You could not be logged off."}};
    default: return std::nullopt;
  }
}

}  // namespace

frmMain::frmMain(Suite& suite) : MainWindow(suite, LauncherOptions()) {
  AddCommands({
      {"ABOUT", [this] { ShowAboutBox(); }},
      {"LOCK", [this] { StartScreenSaver(); }},
      {"MINIMIZE", [this] { MinimizeDaverize(); }},
      {"QUIT", [this] { QuitDaverize(); }},
  });
  connect(&work_area_, &platform::WorkArea::Changed, this, [this] {
    if (set_up_ && resize_ && !minimized_ && !Closing()) TakeWorkArea();
  });
}

void frmMain::InitProgram() {
  // A second launcher starts all the same; the claim tells the voice program that the frame is open.
  static_cast<void>(TheSuite().ClaimSingleInstance());
  WarnOnFailure(TheSuite().Store().Write("Default", "ThemeDir", TheSuite().ThemeDir()));
  PlaceWindow();
  ShowStartupScreen(*this);
  if (!Closing()) SetUpDesktop();
}

void frmMain::PlaceWindow() {
  const QRect screen = Application::Screen();
  const QRect written = TheSkin().Rectangle("DEFAULT", "size").value_or(QRect(0, 0, 0, 0));
  frame_ = SizedOnScreen(written, screen.size()).translated(screen.topLeft());
  // Window managers take a frameless window of exactly the screen's size for a full-screen one, and put it over all
  // others whenever it has the focus. The layout is built for the full size all the same.
  SetPlace(frame_ == screen ? frame_.adjusted(0, 0, 0, -1) : frame_);
}

void frmMain::SetUpDesktop() {
  TheLayout().ClearLayout();
  hide();
  if (const auto colour = ReadColour(TheSkin(), "DEFAULT", "BackGround")) SetBackColour(*this, *colour);
  resize_ = TheSkin().Switch("DEFAULT", "Resize").value_or(false);
  WarnOnFailure(TheSuite().Store().Write("General", "Running", "True"));

  const auto areas = FrameAreas::Read(TheSkin(), frame_.size());
  if (areas) {
    work_area_rect_ = areas->windows.translated(frame_.topLeft());
    setMask(areas->Shape(frame_.size()));
  }
  if (resize_) TakeWorkArea();
  show();
  TheLayout().LoadLayout(TheSkin(), "DEFAULT", ThePacing(), frame_.size());
  set_up_ = true;
  if (Closing()) return;

  if (areas) PublishDesktopArea(TheSuite(), areas->desktop.translated(frame_.topLeft()));
  background_sound_.emplace(TheSuite());
  StartSuite(TheSuite());
  SayWhereTheScreenIsTooSmall();
}

void frmMain::SayWhereTheScreenIsTooSmall() {
  const QSize screen = Application::Screen().size();
  const QStringList crowded = CrowdedScreens(TheSuite(), screen);
  if (crowded.isEmpty()) return;
  ShowMessage(
      this,
      QString("The screen, %1 x %2 pixels, is smaller than the theme needs: buttons lie on each other or outside "
              "their window in %3. Choose a larger screen resolution, or another theme.")
          .arg(screen.width())
          .arg(screen.height())
          .arg(crowded.join(", ")),
      QMessageBox::Warning);
}

void frmMain::TakeWorkArea() {
  work_area_.Reserve(work_area_rect_);
  move(frame_.topLeft());
}

void frmMain::moveEvent(QMoveEvent* event) {
  MainWindow::moveEvent(event);
  // Window managers move a window that lies over the work area into it, for instance when it is activated. Queued,
  // because the toolkit is still taking in the window manager's move.
  if (set_up_ && pos() != frame_.topLeft()) QMetaObject::invokeMethod(this, &frmMain::HoldPlace, Qt::QueuedConnection);
}

void frmMain::HoldPlace() {
  if (!minimized_ && !Closing() && pos() != frame_.topLeft()) move(frame_.topLeft());
}

void frmMain::changeEvent(QEvent* event) {
  MainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !set_up_ || Closing()) return;
  if (isMinimized()) {
    minimized_ = true;
  } else if (std::exchange(minimized_, false)) {
    Restore();
  }
}

void frmMain::Restore() {
  TakeWorkArea();
  StartShell(TheSuite());
}

void frmMain::ShowAboutBox() {
  SkinDialog frmAbout(TheSuite(), this, TheSkin(), {Suite::TitleOf("About"), "ABOUT", {244, 80}, Manner()});
  frmAbout.ShowModal();
}

void frmMain::StartScreenSaver() { Succeeded(this, RunInBackground(platform::LockScreen), "Nothing was locked."); }

void frmMain::MinimizeDaverize() {
  after_closing_ = [this] {
    minimized_ = true;
    showMinimized();
    work_area_.Release();
  };
  suite_closing_.Start();
}

void frmMain::QuitDaverize() {
  frmQuit dialog(TheSuite(), this, Manner());
  dialog.ShowModal();
  if (dialog.Choice() == QuitChoice::Cancel) {
    suite_closing_.Stop();
    return TheSuite().PlaySkinSound(dialog.QuitSound());
  }
  quit_choice_ = dialog.Choice();
  quit_sound_ = dialog.QuitSound();
  after_closing_ = [this] { QuitProgram(); };
  suite_closing_.Start();
}

void frmMain::SuiteClosed(SuiteClosing::Outcome outcome, const Result<void>& result) {
  // Where a program stays, so does the rest of the suite; that program has said why.
  if (outcome == SuiteClosing::Outcome::Closed) return std::exchange(after_closing_, {})();
  after_closing_ = {};
  Succeeded(this, result, "The suite's programs could not be asked to close.");
}

void frmMain::BeforeQuit() {
  if (!set_up_) return;
  suite_closing_.Stop();
  work_area_.Release();
  CloseSuitePrograms(TheSuite());
  background_sound_.reset();
  TheSuite().PlaySkinSound(quit_sound_);
}

void frmMain::AfterQuit() {
  if (set_up_) WarnOnFailure(TheSuite().Store().Write("General", "Running", "False"));
  hide();
  if (const auto exit = SystemExitOf(quit_choice_)) {
    Succeeded(nullptr, RunInBackground([&] { return platform::ExitSystem(exit->first); }), exit->second);
  }
}

}  // namespace daverize
