// The commands of MailScreen that open the composer.

#include "framework/messages.h"
#include "platform/files/atomic_file.h"
#include "tavlo/mail/pages.h"
#include "tavlo/mail/screens/composer.h"
#include "tavlo/mail/screens/mail_screen.h"

namespace tavlo {

using namespace mail;

void MailScreen::NewMessage() {
  Compose([] { return Composition{.page = NewMessagePage()}; });
}

void MailScreen::ReplyToMessage() {
  Compose([this] { return Reply(); });
}

void MailScreen::ForwardMessage() {
  Compose([this] { return Forward(); });
}

Composition MailScreen::Reply() const {
  const auto caption = [this](const char* key) { return Window().TheSkin().Text("EMAILSEND", key); };
  const Summary& summary = shown_->message.summary;
  return {
      .page = shown_->page.isEmpty() ? PlainReplyPage(shown_->message.text) : shown_->page,
      .ComposeTo = summary.from,
      .ComposeSubject = ReplySubject(summary.subject),
      .ComposeBody = ReplyHeader(
          {caption("TextReply"), caption("TextFrom"), caption("TextTo"), caption("TextDate"), caption("TextSubject")},
          summary),
  };
}

// The sender's names never become paths.
Result<Composition> MailScreen::Forward() const {
  Composition forward = Reply();
  for (const Attachment& attachment : TRY(ShownAttachments())) {
    const platform::Path file = TRY(store_.EmailTemp()) / ("att" + std::to_string(forward.files.size() + 1) + ".att");
    TRY(platform::SaveFile(file, attachment.data, {.sync = false}));
    forward.files.push_back({file, AttachmentName(attachment.filename)});
  }
  return forward;
}

void MailScreen::Compose(const std::function<Result<Composition>()>& prepare) {
  if (accounts_.empty()) {
    return framework::ShowMessage(&Window(), "No Accounts configured, cannot send email!");
  }
  const auto compose = [&]() -> Result<void> {
    Composition start = TRY(prepare());
    const QPalette colours = lvAttachments_ ? lvAttachments_->palette() : QPalette();
    return frmEmail(Window(), store_, accounts_, colours).Compose(std::move(start));
  };
  framework::Succeeded(&Window(), compose(), "No message can be written now.");
  store_.EmptyEmailTemp();
}

}  // namespace tavlo
