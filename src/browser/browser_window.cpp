#include "browser/browser_window.h"

#include <QShortcut>

#include "browser/favorite_dialog.h"
#include "framework/label_text.h"
#include "framework/messages.h"
#include "platform/base/log.h"

namespace browser {

using namespace framework;

frmMain::frmMain(Suite& suite)
    : PageWindow(suite),
      history_(suite.ProgramDir()),
      tabs_(Frame(), [this](int tab) { return NewPage(EventsOf(tab)); }) {
  AddKinds({{"P", [this](const LayoutEntry& entry) { return tabs_.AddPicture(TheLayout(), entry); }}});
  AddCommands({
      {"PREV", [this] { ShownPage().GoBack(); }},
      {"NEXT", [this] { ShownPage().GoForward(); }},
      {"STOP", [this] { ShownPage().Stop(); }},
      {"HOME", [this] { GoHome(); }},
      {"SEARCH", [this] { ShownPage().Navigate(SearchPrefix()); }},
      {"LINKS", [this] { TogglePanel(PanelMode::Links); }},
      {"ADD", [this] { AddFavorite(); }},
      {"HISTORY", [this] { TogglePanel(PanelMode::History); }},
      {"CLOSE", [this] { CloseShownTab(); }},
      {"SUPPORT", [this] { ShownPage().Navigate(SupportAddress(TheSuite())); }},
  });
  connect(&tabs_, &Tabs::PictureClicked, this, [this](int tab) { RunExclusively([&] { ShowTab(tab); }); });
  new QShortcut(Qt::CTRL | Qt::Key_N, this, this,
                [this] { RunExclusively([this] { ShowTab(std::min(tabs_.Shown() + 1, Tabs::kCount - 1)); }); });
  connect(&Address(), &AddressBox::textActivated, this, [this](const QString& line) {
    if (line != history_.LastHistoryUrl()) NavigateTyped(line);
  });
}

// The first page comes before the window, which would otherwise have to be made anew for the engine to draw in.
void frmMain::BeforeShow() {
  tabs_.LoadPictures(TheSuite(), TheSkin());
  panel_.emplace(*this, history_);
  connect(&*panel_, &SidePanel::Chosen, this, [this](const QString& address) {
    ShownPage().setFocus();
    ShownPage().Navigate(address);
  });
  ShowTab(0);
}

void frmMain::AfterLayout() {
  LoadHistory();
  ShowTab(0);
}

void frmMain::BeforeQuit() {
  panel_.reset();
  PageWindow::BeforeQuit();
}

platform::WebPageEvents frmMain::EventsOf(int tab) {
  const auto if_shown = [this, tab](void (frmMain::*handler)()) {
    return [=, this] {
      if (tab == tabs_.Shown()) (this->*handler)();
    };
  };
  return {
      .navigating = [this, tab](const QString& address) { OnNavigating(tab, address); },
      .visited = [this](const QString& address) { OnVisited(address); },
      .changed = if_shown(&frmMain::FollowShownPage),
      .completed = if_shown(&frmMain::PlayPageSound),
      .status = [this, tab](const QString& text) { ShowStatus(tab, text); },
      .new_window = [this] { return &tabs_.PageForNewWindow(); },
  };
}

void frmMain::OnNavigating(int tab, const QString& address) {
  if (tab == tabs_.Shown()) Address().FollowAddress(address);
}

void frmMain::OnVisited(const QString& address) {
  const Result<bool> added = history_.AddToHistory(address);
  TellHistorySave(added);
  if (added.ValueOr(false)) LoadHistory();
}

void frmMain::TellHistorySave(const Result<bool>& added) {
  if (added) {
    if (*added) told_history_failure_.reset();
    return;
  }
  const int kind = added.Failure().code;
  if (std::exchange(told_history_failure_, kind) == kind) return platform::WarnOnFailure(added);
  // From the event loop, so that the engine is not kept waiting in the midst of the navigation.
  QTimer::singleShot(0, this, [this, failed = Result<void>(added)] {
    Succeeded(this, failed, "The address could not be added to the history.");
  });
}

void frmMain::FollowShownPage() {
  // Until the server answers, the page keeps its old address and the box the one that was asked for.
  const QString address = ShownPage().LocationURL();
  const bool moved = std::exchange(followed_address_, address) != address;
  if (moved || !ShownPage().IsLoading()) Address().FollowAddress(address);
  tabs_.Repaint();
  if (SkinAnimation* busy = TheLayout().BusyAnimation()) busy->SetRunning(ShownPage().IsLoading() && !Closing());
}

// The line holds the last text of any tab, hidden ones too, until that tab takes it back.
void frmMain::ShowStatus(int tab, const QString& text) {
  if (text.isEmpty() && tab != status_tab_) return;
  status_tab_ = text.isEmpty() ? -1 : tab;
  ShowLabelText(StatusLine(), text.isEmpty() ? QString() : QString(" %1: ").arg(tab) + text);
}

void frmMain::ShowTab(int tab) {
  const bool was_free = !tabs_.TabUsed(tab);
  tabs_.Show(tab);
  if (was_free) GoHome();
  const QString address = ShownPage().LocationURL();
  // A page that has only just been sent home has no address yet.
  const bool blank = (address.isEmpty() ? HomeAddress(TheSuite()) : address) == kBlankPage;
  (blank ? static_cast<QWidget&>(Address()) : ShownPage()).setFocus();
  Address().SetAddress(address);
  ShowStatus(status_tab_, {});
  FollowShownPage();
}

void frmMain::CloseShownTab() {
  const int tab = tabs_.Shown();
  if (tab == 0) return;
  ShowTab(0);
  tabs_.CloseTab(tab);
}

void frmMain::TogglePanel(PanelMode mode) {
  panel_->Toggle(mode);
  Frame().setGeometry(panel_->BrowserAreaWithPanel().value_or(BrowserArea()));
}

void frmMain::AddFavorite() {
  frmFavorite(*this, ShownPage()).ShowModal();
  panel_->RefreshLinks();
}

void frmMain::LoadHistory() {
  Address().SetList(history_.Addresses());
  if (panel_) panel_->RefreshHistory();
}

}  // namespace browser
