#include "shell/bar_window.h"

#include <QComboBox>

#include "framework/application.h"
#include "framework/messages.h"
#include "framework/skin_fields.h"
#include "platform/base/log.h"
#include "shell/bar_places.h"
#include "shell/quick_launch.h"
#include "shell/startup_programs.h"

namespace shell {

using namespace framework;

namespace {

constexpr auto kDesignedPlace = "0,-40,0,40";
constexpr auto kDesignedTrayPlace = "-400,10,151,20";

}  // namespace

frmMain::frmMain(Suite& suite)
    : MainWindow(suite),
      SysTray1_(tray_owners_, suite.Clock(), this),
      lblTime_(TheSkin(), suite.Clock(), this),
      applications_(platform::XdgDataFolders()) {
  AddKinds({
      {"L", [this](const LayoutEntry& entry) { return TheLayout().AddControl<QLineEdit>(entry); }},
      {"C", [this](const LayoutEntry& entry) { return PlaceTaskBox(entry); }},
  });
  AddCommands({
      {"EXECUTE", [this] { OpenPanel(ActionMode::Execute); }},
      {"QUICK", [this] { OpenPanel(ActionMode::Quick); }},
      {"TASK", [this] { OpenPanel(ActionMode::Task); }},
      {"START", [this] { OpenPanel(ActionMode::Start); }},
  });
  SysTray1_.hide();
  lblTime_.hide();
}

void frmMain::PlaceWindow() {
  const QRect screen = Application::Screen();
  skin_place_ = PlaceWithin(screen, TheSkin().Text("DEFAULT", "size")).value_or(*PlaceWithin(screen, kDesignedPlace));
  place_ = skin_place_;
  SetPlace(place_);
  // The type is ignored until the native window exists.
  winId();
  setAttribute(Qt::WA_X11NetWmWindowTypeDock);
  setAttribute(Qt::WA_AlwaysShowToolTips);
}

void frmMain::BeforeShow() {
  TheSuite().WriteDebugLog("Reading config files");
  TheSuite().WriteDebugLog("Reading LoadControls");
}

void frmMain::AfterLayout() {
  if (Closing()) return;
  PlaceTray();
  PlaceClock();
  windows_.ShowOnAllDesktops(winId());

  other_panels_.emplace(winId());
  connect(&work_area_, &platform::WorkArea::Changed, this, &frmMain::UpdateWorkArea);
  IsShellReplacement() ? StartAsReplacement() : StartAsCompanion();

  platform::WarnOnFailure(SeedQuickLaunch(TheSuite()));
  reading_applications_ = std::async(std::launch::async, [this] { applications_.Current(); });
  TheSuite().WriteDebugLog("Form_Load ready");
}

void frmMain::AfterQuit() {
  SysTray1_.UnLoadSysTrayHandler();
  SysTray1_.hide();
  other_panels_.reset();
}

void frmMain::moveEvent(QMoveEvent*) {
  QMetaObject::invokeMethod(this, &frmMain::KeepBarInPlace, Qt::QueuedConnection);
}

// Its height is its own.
Result<void> frmMain::PlaceTaskBox(const LayoutEntry& entry) {
  if (entry.Name().toLower() != "task") return Error{"the bar has no control " + entry.Name()};
  QComboBox* cmdTasks = TRY(TheLayout().AddControl<QComboBox>(entry));
  cmdTasks->resize(cmdTasks->width(), cmdTasks->sizeHint().height());
  return {};
}

void frmMain::PlaceTray() {
  const QString value = TheSkin().Text("DEFAULT", "systemtray");
  const auto place = PlaceWithin(rect(), value);
  SysTray1_.setAccessibleName("systemtray");
  SysTray1_.setGeometry(place.value_or(*PlaceWithin(rect(), kDesignedTrayPlace)));
  if (!place) return;
  if (const auto colour = ColourOf(BarFields(value, field::box::kThroughBack), field::box::kLook))
    SysTray1_.SetBackColor(*colour);
  SysTray1_.raise();
  SysTray1_.show();
}

void frmMain::PlaceClock() {
  const QString value = TheSkin().Text("DEFAULT", "datetray");
  const auto look = Look::FromFields(Fields(value), field::box::kLook);
  if (!look) return;
  look->ApplyTo(lblTime_);
  lblTime_.setGeometry(*PlaceWithin(rect(), value));
  lblTime_.raise();
  lblTime_.show();
}

bool frmMain::IsShellReplacement() const {
  return !other_panels_->DesktopIsRunning() && !other_panels_->HasWindowTitled("Program Manager") &&
         !platform::DesktopTray::AnotherTrayIsRunning();
}

void frmMain::StartAsReplacement() {
  TheSuite().WriteDebugLog("Shellreplacement = True");
  UpdateWorkArea();
  SysTray1_.raise();
  SysTray1_.show();
  TheSuite().WriteDebugLog("Systray1.loadsystrayhandler");
  SysTray1_.LoadSysTrayHandler();
  TheSuite().WriteDebugLog("SystemTray_Start");
  for (const Error& refusal : RunStartupPrograms(TheSuite())) ShowRefusal(this, refusal);
}

void frmMain::StartAsCompanion() {
  TheSuite().WriteDebugLog("Shellreplacement = False");
  // Without a tray of our own, the other panel is the only way to the icons.
  const bool has_tray = !SysTray1_.isHidden();
  if (has_tray) SysTray1_.LoadSysTrayHandler();
  connect(&*other_panels_, &platform::OtherPanels::Changed, this, &frmMain::StandClearOfOtherPanels);
  other_panels_->SetHiding(has_tray);
}

void frmMain::StandClearOfOtherPanels() {
  place_ = ClearOf(other_panels_->PlacesOnShow(), skin_place_, Application::Screen());
  KeepBarInPlace();
  UpdateWorkArea();
}

void frmMain::KeepBarInPlace() {
  if (pos() != place_.topLeft()) move(place_.topLeft());
}

// The launcher's work area wins, as long as the bar stands where the theme has left room for it.
void frmMain::UpdateWorkArea() {
  const bool launcher_holds_it = std::ranges::any_of(windows_.ProgramWindows(), [this](const auto& window) {
    return window.caption == kSuiteName && windows_.ReservesWorkArea(window.id);
  });
  if (launcher_holds_it && place_ == skin_place_) return work_area_.Release();
  work_area_.Reserve(WorkAreaBeside(place_, Application::Screen()));
}

void frmMain::OpenPanel(ActionMode mode) {
  frmAction(TheSuite(), *this, TheSkin(), mode, applications_, place_.topLeft() - skin_place_.topLeft()).ShowModal();
}

}  // namespace shell
