// The engine's side of a WebPage.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/web/engine/page_boxes.h"
#include "platform/web/web_session.h"

namespace platform {

// A page whose script's boxes stand over its own tab alone.
class ScriptedPage : public QWebEnginePage {
 public:
  ScriptedPage(QWebEngineProfile& profile, PageBoxes& boxes) : QWebEnginePage(&profile), boxes_(boxes) {}

 protected:
  void javaScriptAlert(const QUrl& origin, const QString& text) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& line, QString* typed) override;

 private:
  PageBoxes& boxes_;
};

class BrowsingPage : public WebPage {
 public:
  BrowsingPage(QWidget* parent, QWebEngineProfile& profile, const WebSessionOptions& session, WebPageEvents events);
  ~BrowsingPage() override;

  void Navigate(const QString& address) override;
  void GoBack() override;
  void GoForward() override;
  void Refresh() override;
  void Stop() override { view_.stop(); }
  void Print() override;
  void FitToWidth() override;

  bool IsLoading() const override { return loading_; }
  QString LocationURL() const override;
  QString LocationName() const override;

 protected:
  // No link is under a pointer that has left the page.
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Notes the user's clicks and keys in the page.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnNavigationRequested(QWebEngineNavigationRequest& request);
  // A request of the page's own, not the user's Print.
  void PrintAsked();
  void OnLoadingChanged(const QWebEngineLoadingInfo& load);
  void OnUrlChanged(const QUrl& url);
  // A link for another application: the page does not follow it, the window may.
  void HandOver(const QUrl& url);
  void OpenNewWindow(QWebEngineNewWindowRequest& request);
  void TakeNewWindow(QWebEngineNewWindowRequest& request);
  // While this page is not shown, the keys go back to where they were when it took a new window.
  void GiveBackFocus();
  // False where it turned the navigation away.
  bool TakeToDisk(QWebEngineNavigationRequest& request);
  void LogIn(const QString& server, QAuthenticator& authenticator) const;
  // In place of the document, until the next one starts to load.
  void ShowNotice(const QString& text);
  void Fit();

  const WebSessionOptions& session_;
  WebPageEvents events_;
  QStackedLayout stack_{this};
  PageBoxes boxes_{*this};
  ScriptedPage page_;
  QWebEngineView view_{&page_};
  QLabel notice_;
  bool loading_ = false;
  // The user clicked or pressed a key in the page since its last navigation that counted as the user's.
  bool user_acted_ = false;
  // The user's navigation that was asked for, and the one that is loading.
  QUrl asked_visit_;
  QUrl visit_;
  bool printing_ = false;
  bool print_held_ = false;
  bool is_new_window_ = false;
  QPointer<QWidget> focus_before_;
  bool fits_width_ = false;
};

}  // namespace platform
