// The document viewer's main window: one page, which starts on the document named on the command line.
#pragma once

#include "browser/page_window.h"

namespace viewer {

class frmMain : public browser::PageWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 protected:
  void BeforeShow() override;
  void AfterLayout() override;
  platform::WebPage& ShownPage() override { return *page_; }

 private:
  void ShowIndexPage();

  platform::SuitePath documents_;
  platform::WebPage* page_ = nullptr;
  Result<void> overview_written_;
};

}  // namespace viewer
