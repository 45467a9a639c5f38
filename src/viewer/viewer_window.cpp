#include "viewer/viewer_window.h"

#include "framework/messages.h"
#include "viewer/overview_page.h"

namespace viewer {

using namespace framework;

frmMain::frmMain(Suite& suite) : PageWindow(suite), documents_(browser::DocumentFolder(suite)) {
  AddCommands({{"INDEX", [this] { ShowIndexPage(); }}});
}

void frmMain::BeforeShow() {
  overview_written_ = WriteOverviewPage(documents_);
  page_ = NewPage({.completed = [this] { PlayPageSound(); }});
  page_->FitToWidth();
  page_->Navigate(browser::FileAddress(documents_ / Application::CommandLine() / "index.htm"));
}

void frmMain::AfterLayout() {
  page_->setFocus();
  Succeeded(this, overview_written_, "The overview page could not be written.");
}

void frmMain::ShowIndexPage() { page_->Navigate(browser::FileAddress(documents_ / kOverviewPage)); }

}  // namespace viewer
