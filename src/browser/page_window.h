// A main window around web pages, as the browser and the document viewer both are. It knows the kinds "W" (the pages'
// frame), "T" (status line), "U" (address box) and "L" (text box), and the words RELOAD and PRINT.
#pragma once

#include <QLabel>
#include <QStackedWidget>

#include "browser/address_box.h"
#include "browser/addresses.h"
#include "framework/application.h"
#include "framework/main_window.h"
#include "platform/web/web_engine.h"

namespace browser {

class PageWindow : public framework::MainWindow {
 protected:
  explicit PageWindow(framework::Suite& suite);

  void InitProgram() override;
  void BeforeQuit() override;

  virtual platform::WebPage& ShownPage() = 0;
  // The theme's search page, which comes before the user's; "" for none.
  virtual QString ThemeSearchPage() { return {}; }
  virtual void OnDownloadProgress(const QString&) {}

  // Where search words go. A page passed over because it is no web address is named once.
  QString SearchPrefix();

  // A page in the frame; the first one is shown.
  platform::WebPage* NewPage(platform::WebPageEvents events);
  // For what comes from the address box.
  void NavigateTyped(const QString& address);
  // When the shown page is complete.
  void PlayPageSound();

  QStackedWidget& Frame() { return picBrowser_; }
  // Where the layout put the frame.
  const QRect& BrowserArea() const { return browser_area_; }
  QLabel& StatusLine() { return lblInfo_; }
  AddressBox& Address() { return Combo1_; }

 private:
  Result<void> PlaceFrame(const framework::LayoutEntry& entry);
  Result<void> OpenSession();
  std::optional<platform::WebLogin> AskLogin(const QString& server);
  // A link that a page leaves for another application goes there once the user says so.
  void HandOver(const QString& address);

  std::unique_ptr<platform::WebSession> session_;  // outlives the pages in the frame
  QStackedWidget picBrowser_{this};
  QLabel lblInfo_{this};
  AddressBox Combo1_{this};
  QRect browser_area_;
  QString navigate_sound_;
  QString click_sound_;
  bool typed_navigation_ = false;
  QString refused_search_page_;
};

template <typename Window>
int RunPageProgram(int argc, char** argv, const QString& app_key) {
  platform::WebEngine::Prepare();
  return framework::RunProgram<Window>(argc, argv, app_key);
}

}  // namespace browser
