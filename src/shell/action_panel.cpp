#include "shell/action_panel.h"

#include <QScreen>

#include "framework/application.h"
#include "framework/messages.h"
#include "framework/pause.h"
#include "platform/base/log.h"
#include "platform/launch/desktop_tools.h"
#include "shell/bar_places.h"
#include "shell/quick_launch.h"
#include "shell/run_history.h"
#include "shell/task_list.h"

namespace shell {

using namespace framework;
using platform::WarnOnFailure;

namespace {

QString SectionOf(ActionMode mode) {
  constexpr const char* kSections[] = {"execute", "quick", "start", "task"};
  return kSections[static_cast<int>(mode)];
}

std::optional<QRect> PlaceOf(const Skin& skin, ActionMode mode) {
  return PlaceWithin(Application::Screen(), skin.Text(SectionOf(mode), "size"));
}

}  // namespace

frmAction::frmAction(Suite& suite, QWidget& bar, const Skin& skin, ActionMode mode,
                     platform::InstalledApplications& applications, QPoint shift)
    : SkinDialog(suite, &bar, skin,
                 {.caption = suite.AppTitle(),
                  .section = SectionOf(mode),
                  .design_size = PlaceOf(skin, mode).value_or(QRect(0, 0, 320, 400)).size(),
                  .pacing_section = "DEFAULT",
                  // The panel's buttons may be protected like the bar's.
                  .dispatch = {.password_gate = true, .exclusive = true}}),
      mode_(mode),
      applications_(applications),
      shift_(shift) {
  AddKinds({{"C", [this](const LayoutEntry& entry) { return PlaceFixedControl(entry); }}});
  AddCommands({
      {"FIND", [this] { OpenFindWindow(); }},
      {"MAIN", [this] { ShowStartFolder({}); }},
      {"OK", [this] { Confirm(); }},
  });

  cmdExecute_.hide();
  lstAction_.hide();
  lstAction_.setUniformItemSizes(true);
  lstAction_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(
      &cmdExecute_, &RunBox::Chosen, this, [this] { RunAsCommand([this] { RunTypedCommand(); }); },
      Qt::QueuedConnection);
  connect(
      &lstAction_, &QListWidget::activated, this,
      [this] {
        if (mode_ != ActionMode::Execute) RunAsCommand([this] { OpenSelectedRow(); });
      },
      Qt::QueuedConnection);
}

Result<void> frmAction::PlaceFixedControl(const LayoutEntry& entry) {
  const QString name = entry.Name().toLower();
  if (name == "quick") return Layout::PlaceControl(lstAction_, entry);
  if (name != "execute") return Error{"the panel has no control " + name};
  TRY(Layout::PlaceControl(cmdExecute_, entry));
  // The panel shows through between the line and its list.
  cmdExecute_.setAutoFillBackground(false);
  return {};
}

void frmAction::AfterLayout() {
  switch (mode_) {
    case ActionMode::Execute: cmdExecute_.SetHistory(RunHistory(TheSuite().Registry()).LoadRunHistory()); break;
    case ActionMode::Quick: ShowRows(LoadQuickLaunch(TheSuite().Registry())); break;
    case ActionMode::Start: ShowStartFolder({}); break;
    case ActionMode::Task: ShowRows(LoadTaskList(platform::WindowList())); break;
  }
  mode_ == ActionMode::Execute ? cmdExecute_.setFocus() : lstAction_.setFocus();
}

void frmAction::PlaceWindow() {
  const auto place = PlaceOf(TheSkin(), mode_);
  place ? move(place->topLeft() + shift_) : SkinDialog::PlaceWindow();
  CloseOnLeaving();
}

void frmAction::BusyChanged(bool busy) {
  // The pointer is free meanwhile, for the action may open a dialog.
  if (busy) return outside_.reset();
  if (isVisible()) CloseOnLeaving();
}

void frmAction::hideEvent(QHideEvent*) { outside_.reset(); }

// Below the panel lies the button that opened it, and the line of its right edge still counts as inside.
void frmAction::CloseOnLeaving() {
  const QRect screens = screen()->virtualGeometry();
  const QRect inside(pos(), QPoint(x() + width(), screens.bottom()));
  outside_.emplace(QRegion(screens) - inside, [this] { reject(); });
}

void frmAction::Confirm() {
  if (mode_ == ActionMode::Execute) return RunTypedCommand();
  if (mode_ != ActionMode::Start) OpenSelectedRow();
  accept();
}

void frmAction::RunTypedCommand() {
  const QString command = cmdExecute_.Text();
  if (command.isEmpty()) return;
  const Result<void> opened = TheSuite().Opener().OpenCommand(command);
  if (opened) {
    WarnOnFailure(RunHistory(TheSuite().Registry()).Record(command));
  } else if (platform::IsRefusal(opened)) {
    ShowRefusal(this, opened);
  } else {
    ShowMessage(this, "Unknow command");
  }
  accept();
}

void frmAction::OpenSelectedRow() {
  if (lstAction_.selectedItems().isEmpty()) return;
  const ActionRow row = rows_[lstAction_.row(lstAction_.selectedItems().front())];
  if (row.kind == ActionRow::Kind::Folder) return ShowStartFolder(row.target);
  // Closed first, or the window manager would hand the keyboard on afterwards.
  accept();
  if (row.kind == ActionRow::Kind::Window) return platform::WindowList().BringToFront(row.window);
  // The panel is closed by now: the bar shows what was refused.
  ShowRefusal(parentWidget(), TheSuite().Opener().OpenPath(row.target));
}

void frmAction::OpenFindWindow() {
  std::error_code ignored;
  WarnOnFailure(StartFirstInstalled(platform::FileSearchTools(), std::filesystem::current_path(ignored)));
}

void frmAction::ShowStartFolder(const platform::Path& folder) {
  if (!start_menu_) {
    start_menu_ = LoadStartMenu(TheSuite().Registry(), RunInBackground([this] { return applications_.Current(); }));
  }
  ShowRows(start_menu_->ListStartFolder(folder));
}

void frmAction::ShowRows(ActionRows rows) {
  rows_ = std::move(rows);
  QStringList texts;
  for (const ActionRow& row : rows_) texts.append(QString(row.text).replace('\n', ' '));
  lstAction_.clear();
  lstAction_.addItems(texts);
  lstAction_.scrollToTop();
}

}  // namespace shell
