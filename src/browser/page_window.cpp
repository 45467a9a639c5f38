#include "browser/page_window.h"

#include <QLineEdit>
#include <QUrl>

#include "framework/messages.h"
#include "platform/base/text.h"
#include "platform/files/file_io.h"
#include "platform/launch/desktop_entry.h"

namespace browser {

using namespace framework;

PageWindow::PageWindow(Suite& suite) : MainWindow(suite, {.manner = {.layout = {.busy_animation = true}}}) {
  AddKinds({
      {"W", [this](const LayoutEntry& entry) { return PlaceFrame(entry); }},
      {"T", [this](const LayoutEntry& entry) { return Layout::PlaceControl(lblInfo_, entry); }},
      {"U", [this](const LayoutEntry& entry) { return Layout::PlaceControl(Combo1_, entry); }},
      {"L", [this](const LayoutEntry& entry) { return TheLayout().AddControl<QLineEdit>(entry); }},
  });
  AddCommands({
      {"RELOAD", [this] { ShownPage().Refresh(); }},
      {"PRINT", [this] { ShownPage().Print(); }},
  });
  connect(&Combo1_, &AddressBox::Entered, this, [this](const QString& text) {
    const auto address = TypedAddress(text);
    NavigateTyped(address ? *address : SearchFor(text, SearchPrefix()));
  });
  for (QWidget* control : std::initializer_list<QWidget*>{&picBrowser_, &lblInfo_, &Combo1_}) control->hide();
}

void PageWindow::InitProgram() {
  if (!Succeeded(nullptr, OpenSession(), "Web pages cannot be shown.")) return QuitProgram();
  navigate_sound_ = TheSkin().Text("DEFAULT", "Navigate");
  click_sound_ = TheSkin().Text("DEFAULT", "Click");
  MainWindow::InitProgram();
}

void PageWindow::BeforeQuit() {
  picBrowser_.hide();
  lblInfo_.hide();
}

platform::WebPage* PageWindow::NewPage(platform::WebPageEvents events) {
  events.leaving = [this](const QString& address) { HandOver(address); };
  platform::WebPage* page = session_->NewPage(&picBrowser_, std::move(events));
  page->resize(picBrowser_.size());
  picBrowser_.addWidget(page);
  return page;
}

QString PageWindow::SearchPrefix() {
  const SearchPage page = SearchAddress(TheSuite(), ThemeSearchPage());
  if (!page.refused.isEmpty() && std::exchange(refused_search_page_, page.refused) != page.refused) {
    constexpr int kShownLength = 100;
    const QString shown = page.refused.size() > kShownLength ? page.refused.left(kShownLength) + "..." : page.refused;
    ShowMessage(
        this,
        "The search page \"" + shown + "\" is not a web address, so the search goes to " + page.prefix + " instead.",
        QMessageBox::Warning);
  }
  return page.prefix;
}

void PageWindow::HandOver(const QString& address) {
  RunExclusively([&] {
    constexpr int kShownLength = 300;
    const QString scheme = QUrl(address).scheme();
    const auto entry = platform::Associations().ApplicationForScheme(scheme);
    const auto application = entry ? platform::DesktopEntry::Load(*entry) : Result<platform::DesktopEntry>(Error{});
    const QString name = application ? platform::Unmistakable(application->LocalText("Name")) : QString();
    const QString shown =
        platform::Unmistakable(address.size() > kShownLength ? address.left(kShownLength) + "..." : address);
    const QString question =
        QString(
            "This link is not for the web: its scheme, \"%1\", belongs to another application, %2.\n\n%3"
            "\n\nOpen it there?")
            .arg(platform::Unmistakable(scheme), name.isEmpty() ? "whichever the desktop chooses" : name, shown);
    if (AskChoice(this, question, {"Open", "Cancel"}) != 0 || Closing()) return;
    ShowRefusal(this, TheSuite().Opener().Open(address));
  });
}

void PageWindow::NavigateTyped(const QString& address) {
  RunExclusively([&] {
    typed_navigation_ = true;
    ShownPage().setFocus();
    ShownPage().Navigate(address);
  });
}

void PageWindow::PlayPageSound() {
  TheSuite().PlaySkinSound(std::exchange(typed_navigation_, false) ? navigate_sound_ : click_sound_);
}

Result<void> PageWindow::PlaceFrame(const LayoutEntry& entry) {
  TRY(Layout::PlaceControl(picBrowser_, entry, kControlPlacement, field::look::kBackOnly));
  browser_area_ = picBrowser_.geometry();
  return {};
}

Result<void> PageWindow::OpenSession() {
  const platform::Path storage = (TheSuite().ProgramDir() / "Web" / TheSuite().AppKey()).Resolve();
  TRY(platform::MakeFolder(storage, 0700));
  // From the event loop, so that the engine is not kept waiting for the user.
  const auto failed = [this](const Error& error) {
    QTimer::singleShot(0, this, [this, error] { ShowMessage(this, error.message, QMessageBox::Warning); });
  };
  const auto told = [this](const QString& text) {
    QTimer::singleShot(0, this, [this, text] { ShowMessage(this, text); });
  };
  session_ = TRY(platform::WebEngine::Load())
                 ->OpenSession({.storage = storage,
                                .window = this,
                                .download_progress = [this](const QString& text) { OnDownloadProgress(text); },
                                .failed = failed,
                                .told = told,
                                .ask_login = [this](const QString& server) { return AskLogin(server); }});
  return {};
}

std::optional<platform::WebLogin> PageWindow::AskLogin(const QString& server) {
  const QString user = AskText(this, {.text = server + " asks for your user name."});
  if (user.isEmpty()) return std::nullopt;
  return platform::WebLogin{user, AskText(this, {.text = server + " asks for your password.", .masked = true})};
}

}  // namespace browser
