#include "platform/web/engine/sealed_view.h"

#include <QAction>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace platform {
namespace {

// Light links and dark scroll bars, by a style sheet that does not become part of the document.
constexpr auto kDarkDefaults = R"({
  const sheet = new CSSStyleSheet();
  sheet.replaceSync(':root { color-scheme: dark }');
  document.adoptedStyleSheets = [sheet];
})";

bool IsOnTheWeb(const QUrl& url) { return url.scheme() == "http" || url.scheme() == "https"; }

}  // namespace

SealedDocument::SealedDocument(QWebEngineProfile& profile, LinkHandler link_clicked)
    : QWebEnginePage(&profile), link_clicked_(std::move(link_clicked)) {
  using Settings = QWebEngineSettings;
  for (const auto attribute :
       {Settings::JavascriptEnabled, Settings::PluginsEnabled, Settings::LocalContentCanAccessFileUrls,
        Settings::LocalStorageEnabled, Settings::ErrorPageEnabled, Settings::AutoLoadIconsForPage,
        Settings::NavigateOnDropEnabled}) {
    settings()->setAttribute(attribute, false);
  }
  settings()->setAttribute(Settings::LocalContentCanAccessRemoteUrls, true);
  settings()->setFontFamily(Settings::StandardFont, QFont().family());
  setUrlRequestInterceptor(&gate_);
  setBackgroundColor(Qt::black);
  RunInEveryDocument(kDarkDefaults);
  connect(this, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest& request) {
    if (request.isUserInitiated()) FollowLink(request.requestedUrl());
  });
}

void SealedDocument::Load(const Path& file) {
  load(QUrl::fromEncoded("file://" + QByteArray::fromStdString(file.native()).toPercentEncoding("/")));
}

void SealedDocument::RunInEveryDocument(const QString& source) {
  QWebEngineScript script;
  script.setSourceCode(source);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  // Pictures from a slow server do not hold it up.
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  scripts().insert(script);
}

// Only Load makes a request of the kind "typed".
bool SealedDocument::acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) {
  if (type == NavigationTypeLinkClicked) FollowLink(url);
  return main_frame && type == NavigationTypeTyped;
}

void SealedDocument::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& text, int,
                                              const QString&) {
  if (level == InfoMessageLevel) reported(text);
}

void SealedDocument::FollowLink(const QUrl& url) const {
  if (link_clicked_ && (IsOnTheWeb(url) || url.scheme() == "mailto")) link_clicked_(url.toString(QUrl::FullyEncoded));
}

void SealedDocument::Gate::interceptRequest(QWebEngineUrlRequestInfo& request) {
  const QUrl url = request.requestUrl();
  const bool document = request.resourceType() == request.ResourceTypeMainFrame && url.isLocalFile();
  const bool picture =
      request.resourceType() == request.ResourceTypeImage && (IsOnTheWeb(url) || url.scheme() == "data");
  if (!document && !picture) request.block(true);
}

SealedView::SealedView(QWidget& owner, LinkHandler link_clicked, const QList<QWebEnginePage::WebAction>& context_menu)
    : document_(profile_, std::move(link_clicked)) {
  (new QStackedLayout(&owner))->addWidget(&view_);
  owner.setFocusProxy(&view_);
  // The engine's own menu would offer to reload, which drops what was typed.
  view_.setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const QWebEnginePage::WebAction action : context_menu) view_.addAction(document_.action(action));
}

}  // namespace platform
