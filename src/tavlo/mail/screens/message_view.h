// Where a message is read: its page, or a plain text in the same place. The web engine is loaded for the first page.
#pragma once

#include <QPlainTextEdit>
#include <QStackedLayout>

#include "platform/web/sealed_page.h"

namespace tavlo {

class MessageView : public QWidget {
 public:
  explicit MessageView(QWidget* form);

  Result<void> ShowPage(const platform::Path& file, const platform::LinkHandler& link_clicked);
  void ShowText(const QString& text);
  // Hides the view, and has it let go of the message.
  void ShowNothing(const platform::Path& blank_page);
  // Starts the web engine, when it is installed, for the first page to show.
  void Prepare(const platform::Path& blank_page);

 private:
  QStackedLayout stack_{this};
  QPlainTextEdit rtfEmail_;
  Result<platform::SealedPage*> Reader();

  platform::SealedPage* wbEmail_ = nullptr;
  platform::LinkHandler link_clicked_ = [](const QString&) {};
};

}  // namespace tavlo
