// The engine's side of a WebPage.
#pragma once

#include <QLabel>
#include <QStackedLayout>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/web/web_session.h"

namespace platform {

class BrowsingPage : public WebPage {
 public:
  BrowsingPage(QWidget* parent, QWebEngineProfile& profile, const WebSessionOptions& session, WebPageEvents events);
  ~BrowsingPage() override;

  void Navigate(const QString& address) override;
  void GoBack() override { view_.back(); }
  void GoForward() override { view_.forward(); }
  void Refresh() override { view_.reload(); }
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

 private:
  void OnLoadingChanged(const QWebEngineLoadingInfo& load);
  void OnUrlChanged(const QUrl& url);
  void OpenNewWindow(QWebEngineNewWindowRequest& request);
  void TakeNewWindow(QWebEngineNewWindowRequest& request);
  // False where it turned the navigation away.
  bool TakeToDisk(QWebEngineNavigationRequest& request);
  void LogIn(const QString& server, QAuthenticator& authenticator) const;
  // In place of the document, until the next one starts to load.
  void ShowNotice(const QString& text);
  void Fit();

  const WebSessionOptions& session_;
  WebPageEvents events_;
  QStackedLayout stack_{this};
  QWebEnginePage page_;
  QWebEngineView view_{&page_};
  QLabel notice_;
  bool loading_ = false;
  bool is_new_window_ = false;
  bool fits_width_ = false;
};

}  // namespace platform
