#include "platform/web/engine/browsing_page.h"

#include <QApplication>
#include <QAuthenticator>
#include <QShortcut>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <cmath>

#include "platform/base/text.h"
#include "platform/web/engine/disk_documents.h"
#include "platform/web/engine/printing.h"

namespace platform {
namespace {

// The engine's own, which a document taller than the view makes room for.
constexpr int kScrollBarWidth = 15;
constexpr qreal kSmallestFit = 0.5;

QString AddressOf(const QUrl& url) {
  const QUrl shown = FileAddressOf(url);
  const QString address = shown.toString(QUrl::RemovePassword | QUrl::EncodeSpaces);
  // A character that could pass for another stays encoded, as "%E2%80%AE", so that the address reads as it is.
  return Unmistakable(address) == address ? address : shown.toString(QUrl::RemovePassword | QUrl::FullyEncoded);
}

// The schemes that a page shows itself. A link of any other is for another application.
bool IsShownHere(const QUrl& url) {
  static const QStringList kShown = {"",     "http",       "https",      "file", "about",      "data",
                                     "blob", "filesystem", "javascript", "qrc",  "view-source"};
  return IsOnDisk(url) || kShown.contains(url.scheme().toLower());
}

// The suite's own resources, which only the suite itself opens.
bool IsResource(const QUrl& url) { return url.scheme().compare("qrc", Qt::CaseInsensitive) == 0; }

// Who a box comes from, as its address tells.
QString Origin(const QUrl& url) {
  if (url.host().isEmpty()) return "This page";
  const QString host = Unmistakable(url.host());
  return url.port() < 0 ? host : host + ':' + QString::number(url.port());
}

}  // namespace

BrowsingPage::BrowsingPage(QWidget* parent, QWebEngineProfile& profile, const WebSessionOptions& session,
                           WebPageEvents events)
    : WebPage(parent), session_(session), events_(std::move(events)), page_(profile, boxes_) {
  notice_.setTextFormat(Qt::PlainText);
  notice_.setAlignment(Qt::AlignCenter);
  notice_.setWordWrap(true);
  stack_.addWidget(&view_);
  stack_.addWidget(&notice_);
  setFocusProxy(&view_);

  connect(&page_, &QWebEnginePage::navigationRequested, this, &BrowsingPage::OnNavigationRequested);
  connect(&page_, &QWebEnginePage::loadingChanged, this, &BrowsingPage::OnLoadingChanged);
  connect(&page_, &QWebEnginePage::urlChanged, this, &BrowsingPage::OnUrlChanged);
  // The engine may still name a link after the pointer has left the page, or its document has gone.
  connect(&page_, &QWebEnginePage::linkHovered, this, [this](const QString& address) {
    if (address.isEmpty() || underMouse()) events_.status(address);
  });
  connect(&page_, &QWebEnginePage::newWindowRequested, this, &BrowsingPage::OpenNewWindow);
  connect(&page_, &QWebEnginePage::printRequested, this, &BrowsingPage::PrintAsked, Qt::QueuedConnection);
  connect(&page_, &QWebEnginePage::authenticationRequired, this,
          [this](const QUrl& url, QAuthenticator* authenticator) { LogIn(url.host(), *authenticator); });
  connect(&page_, &QWebEnginePage::proxyAuthenticationRequired, this,
          [this](const QUrl&, QAuthenticator* authenticator, const QString& proxy) { LogIn(proxy, *authenticator); });
  connect(&page_, &QWebEnginePage::renderProcessTerminated, this, [this] {
    ShowNotice("This page has stopped working. Reload it to try again.");
    loading_ = false;
    events_.changed();
  });

  for (const auto& [key, action] :
       {std::pair{QKeySequence::Back, &WebPage::GoBack}, std::pair{QKeySequence::Forward, &WebPage::GoForward},
        std::pair{QKeySequence::Refresh, &WebPage::Refresh}, std::pair{QKeySequence::Print, &WebPage::Print}}) {
    connect(new QShortcut(key, this), &QShortcut::activated, this, action);
  }
  // The engine draws into a widget of the view's that comes and goes with the renderer.
  view_.installEventFilter(this);
  for (QWidget* drawn : view_.findChildren<QWidget*>()) drawn->installEventFilter(this);
}

BrowsingPage::~BrowsingPage() { page_.disconnect(this); }

void BrowsingPage::Navigate(const QString& address) {
  if (address.trimmed().isEmpty()) return;
  const QUrl url = QUrl::fromUserInput(address);
  if (!url.isValid()) return ShowNotice("This address cannot be opened.");
  is_new_window_ = false;
  user_acted_ = true;
  stack_.setCurrentWidget(&view_);
  page_.load(ServedAddress(url));
}

void BrowsingPage::GoBack() {
  user_acted_ = true;
  view_.back();
}

void BrowsingPage::GoForward() {
  user_acted_ = true;
  view_.forward();
}

void BrowsingPage::Refresh() {
  user_acted_ = true;
  view_.reload();
}

void BrowsingPage::Print() {
  if (QApplication::activeModalWidget() || stack_.currentWidget() != &view_ || std::exchange(printing_, true)) return;
  PrintWithDialog(view_, boxes_, session_.failed, session_.told);
  printing_ = false;
}

void BrowsingPage::PrintAsked() {
  // A hidden page's request waits for its page.
  if (!isVisible()) print_held_ = true;
  if (!isVisible() || std::exchange(printing_, true)) return;
  if (boxes_.MayPrint(Origin(page_.url())) && stack_.currentWidget() == &view_)
    PrintWithDialog(view_, boxes_, session_.failed, session_.told);
  printing_ = false;
}

QString BrowsingPage::LocationURL() const { return AddressOf(page_.url()); }

QString BrowsingPage::LocationName() const {
  // The engine gives a document without a title its address, less the scheme.
  const QString title = page_.title();
  const bool is_address =
      (title.contains('/') || title.contains(':')) && QUrl::fromUserInput(title) == FileAddressOf(page_.url());
  return is_address ? QString() : title;
}

void BrowsingPage::FitToWidth() {
  fits_width_ = true;
  connect(&page_, &QWebEnginePage::contentsSizeChanged, this, &BrowsingPage::Fit);
  Fit();
}

// The engine gives the contents' size in the view's pixels, and no smaller than the view.
void BrowsingPage::Fit() {
  const QSizeF contents = page_.contentsSize();
  if (contents.isEmpty()) return;
  const int width = view_.width() - (contents.height() > view_.height() ? kScrollBarWidth : 0);
  if (contents.width() <= width) return;
  // Rounded down, so that the shrunk document is narrower than the view.
  const qreal zoom = std::floor(page_.zoomFactor() * width / contents.width() * 100) / 100;
  page_.setZoomFactor(std::max(zoom, kSmallestFit));
}

// A document that fits whole is shown at its own size.
void BrowsingPage::resizeEvent(QResizeEvent* event) {
  WebPage::resizeEvent(event);
  if (fits_width_) page_.setZoomFactor(1);
}

void BrowsingPage::leaveEvent(QEvent* event) {
  events_.status({});
  WebPage::leaveEvent(event);
}

void BrowsingPage::showEvent(QShowEvent* event) {
  WebPage::showEvent(event);
  boxes_.FollowPage();
  if (std::exchange(print_held_, false)) QTimer::singleShot(0, this, &BrowsingPage::PrintAsked);
}

void BrowsingPage::hideEvent(QHideEvent* event) {
  WebPage::hideEvent(event);
  boxes_.FollowPage();
}

void BrowsingPage::closeEvent(QCloseEvent* event) {
  boxes_.Close();
  WebPage::closeEvent(event);
}

bool BrowsingPage::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (auto* drawn = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
        drawn->installEventFilter(this);
      break;
    case QEvent::FocusIn:
      // The engine gives the keys to a new window even where its tab is not shown: they go back to the page that is.
      if (!isVisible()) QTimer::singleShot(0, this, &BrowsingPage::GiveBackFocus);
      break;
    case QEvent::MouseButtonPress: user_acted_ = true; break;
    case QEvent::KeyPress:
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: user_acted_ = true; break;
        default: break;
      }
      break;
    default: break;
  }
  return WebPage::eventFilter(watched, event);
}

// A navigation counts as the user's when the user typed, clicked or pressed a key for it; the page's own, however many,
// are not the user's history. A click in the page counts for one navigation.
void BrowsingPage::OnNavigationRequested(QWebEngineNavigationRequest& request) {
  const QUrl url = request.url();
  const bool typed = request.navigationType() == QWebEngineNavigationRequest::TypedNavigation;
  if (IsResource(url) && !(typed && request.isMainFrame()) && !IsResource(page_.url())) return request.reject();
  if (!IsShownHere(url)) {
    // The engine lets only a click bring such a link here.
    request.reject();
    return HandOver(url);
  }
  if (!request.isMainFrame() || !TakeToDisk(request)) return;
  events_.navigating(AddressOf(url));
  if (std::exchange(user_acted_, false)) asked_visit_ = url;
}

void BrowsingPage::HandOver(const QUrl& url) {
  user_acted_ = false;
  // From the event loop, so that the engine is not kept waiting for the user.
  QTimer::singleShot(0, this, [this, address = AddressOf(url)] { events_.leaving(address); });
}

void BrowsingPage::OnLoadingChanged(const QWebEngineLoadingInfo& load) {
  loading_ = load.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  if (loading_) {
    visit_ = std::exchange(asked_visit_, QUrl()) == load.url() ? load.url() : QUrl();
    if (!visit_.isEmpty()) boxes_.Reset();
    stack_.setCurrentWidget(&view_);
    events_.status({});
    if (fits_width_) page_.setZoomFactor(1);
  }
  events_.changed();
  // An address that failed or was refused is no page that the user visited.
  if (!loading_ && !visit_.isEmpty()) {
    if (load.status() != QWebEngineLoadingInfo::LoadFailedStatus) {
      // The document that the boxes were stopped for has gone by now.
      boxes_.AllowAgain();
      events_.visited(AddressOf(visit_));
    }
    visit_ = QUrl();
  }
  if (!loading_ && load.status() != QWebEngineLoadingInfo::LoadStoppedStatus) events_.completed();
}

void BrowsingPage::OnUrlChanged(const QUrl& url) {
  // An empty page takes the colour around it. Documents count on white, and a script may write into a window it opened.
  const bool empty = url == QUrl("about:blank") && !is_new_window_;
  page_.setBackgroundColor(empty ? palette().color(QPalette::Window) : QColor(Qt::white));
  events_.changed();
}

// The engine asks only for a window that a click opens: a page's script opens none by itself.
void BrowsingPage::OpenNewWindow(QWebEngineNewWindowRequest& request) {
  const QUrl url = request.requestedUrl();
  if (!IsShownHere(url)) return HandOver(url);
  if (IsResource(url)) return;
  auto* target = static_cast<BrowsingPage*>(events_.new_window());
  if (target && target != this) {
    // The click goes with the window that it opened.
    user_acted_ = false;
    target->user_acted_ = true;
    return target->TakeNewWindow(request);
  }
  // Loading an address ourselves passes by the engine's rule that keeps the web away from the disk.
  const bool allowed = url.scheme() == "http" || url.scheme() == "https" || url.scheme() == page_.url().scheme();
  if (allowed) QTimer::singleShot(0, this, [this, url] { page_.load(url); });
}

// Qt 6.4 gives a new window its settings only when it navigates, and crashes on painting one that a script wrote into
// before that. Changing a setting hands them over at once, provided that the page had been started, which Stop does.
void BrowsingPage::TakeNewWindow(QWebEngineNewWindowRequest& request) {
  is_new_window_ = true;
  page_.setBackgroundColor(Qt::white);
  stack_.setCurrentWidget(&view_);
  Stop();
  focus_before_ = QApplication::focusWidget();
  request.openIn(&page_);
  page_.settings()->setDefaultTextEncoding(page_.settings()->defaultTextEncoding());
}

void BrowsingPage::GiveBackFocus() {
  if (!isVisible() && isAncestorOf(QApplication::focusWidget()) && focus_before_ && focus_before_->isVisible())
    focus_before_->setFocus();
}

// A link from a page on disk to a file, or from a folder's listing, leads to the document as it is served. A page of
// the web leads to none, as the engine keeps it from files; the user's own ways, an address, Back and Reload, do.
bool BrowsingPage::TakeToDisk(QWebEngineNavigationRequest& request) {
  using Request = QWebEngineNavigationRequest;
  const QUrl served = ServedAddress(request.url());
  const bool from_disk = IsOnDisk(page_.url());
  if (served != request.url() && from_disk) {
    request.reject();
    QTimer::singleShot(0, this, [this, served] { page_.load(served); });
    return false;
  }
  const Request::NavigationType type = request.navigationType();
  const bool own =
      type == Request::TypedNavigation || type == Request::BackForwardNavigation || type == Request::ReloadNavigation;
  if (FileAddressOf(request.url()) != request.url() && !from_disk && !own) {
    request.reject();
    return false;
  }
  return true;
}

void BrowsingPage::LogIn(const QString& server, QAuthenticator& authenticator) const {
  authenticator = {};
  if (const auto login = session_.ask_login(server)) {
    authenticator.setUser(login->user);
    authenticator.setPassword(login->password);
  }
}

void BrowsingPage::ShowNotice(const QString& text) {
  notice_.setText(text);
  stack_.setCurrentWidget(&notice_);
}

void ScriptedPage::javaScriptAlert(const QUrl& origin, const QString& text) {
  boxes_.Ask(PageBoxes::Kind::Message, Origin(origin), text);
}

bool ScriptedPage::javaScriptConfirm(const QUrl& origin, const QString& text) {
  return boxes_.Ask(PageBoxes::Kind::Question, Origin(origin), text).has_value();
}

bool ScriptedPage::javaScriptPrompt(const QUrl& origin, const QString& text, const QString& line, QString* typed) {
  const auto answer = boxes_.Ask(PageBoxes::Kind::Line, Origin(origin), text, line);
  if (answer) *typed = *answer;
  return answer.has_value();
}

}  // namespace platform
