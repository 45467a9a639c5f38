// The browser's main window.
#pragma once

#include "browser/history.h"
#include "browser/page_window.h"
#include "browser/side_panel.h"
#include "browser/tabs.h"

namespace browser {

class frmMain : public PageWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 protected:
  void BeforeShow() override;
  void AfterLayout() override;
  void BeforeQuit() override;
  platform::WebPage& ShownPage() override { return tabs_.ShownPage(); }
  QString ThemeSearchPage() override { return TheSkin().Text("DEFAULT", "Searchpage"); }
  void OnDownloadProgress(const QString& text) override { ShowStatus(tabs_.Shown(), text); }

 private:
  platform::WebPageEvents EventsOf(int tab);
  void OnNavigating(int tab, const QString& address);
  // Only what the user visited goes into the history.
  void OnVisited(const QString& address);
  // A failed save is shown once for each kind of failure, while saves keep failing so.
  void TellHistorySave(const Result<bool>& added);
  void FollowShownPage();
  void ShowStatus(int tab, const QString& text);

  void ShowTab(int tab);
  void CloseShownTab();
  void GoHome() { ShownPage().Navigate(HomeAddress(TheSuite())); }
  void TogglePanel(PanelMode mode);
  void AddFavorite();
  void LoadHistory();

  History history_;
  Tabs tabs_;
  std::optional<SidePanel> panel_;
  QString followed_address_;
  // Whose text the status line shows; -1 when it is empty.
  int status_tab_ = -1;
  // The code of the failed save of the history last shown; nothing once a save went through.
  std::optional<int> told_history_failure_;
};

}  // namespace browser
