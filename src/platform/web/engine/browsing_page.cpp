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

#include "platform/web/engine/disk_documents.h"
#include "platform/web/engine/printing.h"

namespace platform {
namespace {

// The engine's own, which a document taller than the view makes room for.
constexpr int kScrollBarWidth = 15;
constexpr qreal kSmallestFit = 0.5;

QString AddressOf(const QUrl& url) { return FileAddressOf(url).toString(QUrl::RemovePassword | QUrl::EncodeSpaces); }

}  // namespace

BrowsingPage::BrowsingPage(QWidget* parent, QWebEngineProfile& profile, const WebSessionOptions& session,
                           WebPageEvents events)
    : WebPage(parent), session_(session), events_(std::move(events)), page_(&profile) {
  notice_.setTextFormat(Qt::PlainText);
  notice_.setAlignment(Qt::AlignCenter);
  notice_.setWordWrap(true);
  stack_.addWidget(&view_);
  stack_.addWidget(&notice_);
  setFocusProxy(&view_);

  connect(&page_, &QWebEnginePage::navigationRequested, this, [this](QWebEngineNavigationRequest& request) {
    if (request.isMainFrame() && !TakeToDisk(request)) return;
    if (request.isMainFrame()) events_.navigating(AddressOf(request.url()));
  });
  connect(&page_, &QWebEnginePage::loadingChanged, this, &BrowsingPage::OnLoadingChanged);
  connect(&page_, &QWebEnginePage::urlChanged, this, &BrowsingPage::OnUrlChanged);
  // The engine may still name a link after the pointer has left the page, or its document has gone.
  connect(&page_, &QWebEnginePage::linkHovered, this, [this](const QString& address) {
    if (address.isEmpty() || underMouse()) events_.status(address);
  });
  connect(&page_, &QWebEnginePage::newWindowRequested, this, &BrowsingPage::OpenNewWindow);
  connect(&page_, &QWebEnginePage::printRequested, this, &BrowsingPage::Print, Qt::QueuedConnection);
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
}

BrowsingPage::~BrowsingPage() { page_.disconnect(this); }

void BrowsingPage::Navigate(const QString& address) {
  if (address.trimmed().isEmpty()) return;
  const QUrl url = QUrl::fromUserInput(address);
  if (!url.isValid()) return ShowNotice("This address cannot be opened.");
  is_new_window_ = false;
  stack_.setCurrentWidget(&view_);
  page_.load(ServedAddress(url));
}

void BrowsingPage::Print() {
  if (!QApplication::activeModalWidget() && stack_.currentWidget() == &view_)
    PrintWithDialog(view_, session_.failed, session_.told);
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

void BrowsingPage::OnLoadingChanged(const QWebEngineLoadingInfo& load) {
  loading_ = load.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  if (loading_) {
    stack_.setCurrentWidget(&view_);
    events_.status({});
    if (fits_width_) page_.setZoomFactor(1);
  }
  events_.changed();
  if (!loading_ && load.status() != QWebEngineLoadingInfo::LoadStoppedStatus) events_.completed();
}

void BrowsingPage::OnUrlChanged(const QUrl& url) {
  // An empty page takes the colour around it. Documents count on white, and a script may write into a window it opened.
  const bool empty = url == QUrl("about:blank") && !is_new_window_;
  page_.setBackgroundColor(empty ? palette().color(QPalette::Window) : QColor(Qt::white));
  events_.changed();
}

void BrowsingPage::OpenNewWindow(QWebEngineNewWindowRequest& request) {
  auto* target = static_cast<BrowsingPage*>(events_.new_window());
  if (target && target != this) return target->TakeNewWindow(request);
  // Loading an address ourselves passes by the engine's rule that keeps the web away from the disk.
  const QUrl url = request.requestedUrl();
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
  request.openIn(&page_);
  page_.settings()->setDefaultTextEncoding(page_.settings()->defaultTextEncoding());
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

}  // namespace platform
