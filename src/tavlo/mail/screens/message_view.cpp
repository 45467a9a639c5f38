#include "tavlo/mail/screens/message_view.h"

#include "platform/base/log.h"
#include "platform/web/web_engine.h"

namespace tavlo {

MessageView::MessageView(QWidget* form) : QWidget(form) {
  rtfEmail_.setReadOnly(true);
  rtfEmail_.setAccessibleName("Message text");
  stack_.addWidget(&rtfEmail_);
}

Result<platform::SealedPage*> MessageView::Reader() {
  if (!wbEmail_) {
    const auto follow = [this](const QString& address) { link_clicked_(address); };
    wbEmail_ = TRY(platform::WebEngine::Load())->NewReader(this, follow);
    stack_.addWidget(wbEmail_);
  }
  return wbEmail_;
}

Result<void> MessageView::ShowPage(const platform::Path& file, const platform::LinkHandler& link_clicked) {
  link_clicked_ = link_clicked;
  platform::SealedPage* page = TRY(Reader());
  page->Load(file);
  stack_.setCurrentWidget(page);
  show();
  return {};
}

void MessageView::Prepare(const platform::Path& blank_page) {
  if (!platform::WebEngine::IsInstalled()) return;
  const Result<platform::SealedPage*> page = Reader();
  if (page) (*page)->Load(blank_page);
  platform::WarnOnFailure(page);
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
