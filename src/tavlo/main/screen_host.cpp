#include "tavlo/main/screen_host.h"

#include "tavlo/main/mode_screen.h"

namespace tavlo {

using namespace framework;

ScreenHost::ScreenHost(MainWindow& window)
    : window_(window), folders_(window.TheSuite().ProgramDir()), elements_(window, window.TheLayout()) {
  AddPictureKind(window.TheLayout(), window.TheSuite());
}

ScreenHost::~ScreenHost() = default;

void ScreenHost::Start() {
  if (elements_.Overview()) Route(*elements_.Overview(), &ScreenHost::OpenOverviewRow);
  for (const auto& screen : screens_) screen->Start();
  OverviewBuild();
  // Otherwise the list would take the keyboard, and draw attention to its first row.
  window_.setFocus();
}

void ScreenHost::Stop() {
  if (current_) current_->RescueText();
  current_ = nullptr;
}

bool ScreenHost::ShowScreen(ModeScreen& screen, Pacing pacing) {
  if (current_ == &screen) return true;
  if (!MayDropText()) return false;
  window_.setFocus();
  if (std::exchange(current_, nullptr)) window_.TheLayout().ClearSection(pacing);
  elements_.Forget();
  window_.TheLayout().LoadLayout(window_.TheSkin(), screen.Name(), pacing);
  Route(elements_.List(), &ScreenHost::OpenListRow);
  screen.Enter();
  current_ = &screen;
  return true;
}

bool ScreenHost::MayDropText() { return !current_ || current_->MayDropText(); }

void ScreenHost::OverviewBuild() {
  if (!elements_.Overview()) return;
  ListRows rows;
  for (const auto& screen : screens_) {
    for (ListRow& row : screen->OverviewRows()) {
      row.open = [this, &screen = *screen, open = std::move(row.open)] {
        if (ShowScreen(screen, {}) && open && MayDropText()) open();
      };
      rows.push_back(std::move(row));
    }
  }
  elements_.Overview()->SetRows(std::move(rows));
}

void ScreenHost::Route(RecordList& list, void (ScreenHost::*open)(const std::optional<ListRow>&)) {
  QObject::connect(&list, &RecordList::Chosen, &list, [this, &list, open](int number) {
    if (window_.DispatchBusy()) return;
    const auto row = number < 0 ? std::nullopt : std::optional(list.Rows()[number]);
    QTimer::singleShot(0, &window_, [this, open, row, revision = window_.TheLayout().Revision()] {
      if (revision == window_.TheLayout().Revision()) window_.RunExclusively([&] { (this->*open)(row); });
    });
  });
}

void ScreenHost::OpenOverviewRow(const std::optional<ListRow>& row) {
  if (!row || (current_ && !current_->BeforeCommand())) return;
  window_.TheSuite().PlaySkinSound(window_.TheSkin().Text("OVERVIEW", "load"));
  row->open();
}

void ScreenHost::OpenListRow(const std::optional<ListRow>& row) {
  if (!current_->BeforeCommand()) return;
  if (!row) return current_->OpenNothing();
  if (!row->open || !MayDropText()) return;
  window_.TheSuite().PlaySkinSound(window_.TheSkin().Text(current_->Name(), "load"));
  row->open();
}

}  // namespace tavlo
