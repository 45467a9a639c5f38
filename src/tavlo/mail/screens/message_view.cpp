#include "tavlo/mail/screens/message_view.h"

#include "platform/web/web_engine.h"

namespace tavlo {

MessageView::MessageView(QWidget* form) : QWidget(form) {
  rtfEmail_.setReadOnly(true);
  rtfEmail_.setAccessibleName("Message text");
  stack_.addWidget(&rtfEmail_);
}

Result<void> MessageView::ShowPage(const platform::Path& file, const platform::LinkHandler& link_clicked) {
  if (!wbEmail_) {
    wbEmail_ = TRY(platform::WebEngine::Load())->NewReader(this, link_clicked);
    stack_.addWidget(wbEmail_);
  }
  wbEmail_->Load(file);
  stack_.setCurrentWidget(wbEmail_);
  show();
  return {};
}

void MessageView::ShowText(const QString& text) {
  rtfEmail_.setPlainText(text);
  stack_.setCurrentWidget(&rtfEmail_);
  show();
}

void MessageView::ShowNothing(const platform::Path& blank_page) {
  hide();
  if (wbEmail_) wbEmail_->Load(blank_page);
}

}  // namespace tavlo
