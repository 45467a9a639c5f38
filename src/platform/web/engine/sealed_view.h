// The engine's side of a SealedPage.
#pragma once

#include <QStackedLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/web/sealed_page.h"

namespace platform {

// Our own scripts run in a world apart from the document's, where none run.
class SealedDocument : public QWebEnginePage {
 public:
  SealedDocument(QWebEngineProfile& profile, LinkHandler link_clicked);

  void Load(const Path& file);
  void RunInEveryDocument(const QString& source);

  // What our scripts pass to console.info.
  std::function<void(const QString&)> reported = [](const QString&) {};

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& text, int, const QString&) override;

 private:
  struct Gate : QWebEngineUrlRequestInterceptor {
    void interceptRequest(QWebEngineUrlRequestInfo& request) override;
  };

  void FollowLink(const QUrl& url) const;

  LinkHandler link_clicked_;
  Gate gate_;
};

// Fills a widget with a sealed document in a profile of its own.
class SealedView {
 public:
  SealedView(QWidget& owner, LinkHandler link_clicked, const QList<QWebEnginePage::WebAction>& context_menu);

  SealedDocument& Document() { return document_; }

 private:
  QWebEngineProfile profile_;
  SealedDocument document_;
  QWebEngineView view_{&document_};
};

class ReadingPage : public SealedPage {
 public:
  ReadingPage(QWidget* parent, LinkHandler link_clicked)
      : SealedPage(parent), view_(*this, std::move(link_clicked), {QWebEnginePage::Copy, QWebEnginePage::SelectAll}) {}

  void Load(const Path& file) override { view_.Document().Load(file); }

 private:
  SealedView view_;
};

}  // namespace platform
