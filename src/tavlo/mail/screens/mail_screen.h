// The e-mail screen: one folder's messages, the message on show and its attachments.
#pragma once

#include <future>

#include "tavlo/mail/accounts.h"
#include "tavlo/mail/mail_store.h"
#include "tavlo/mail/screens/attachment_list.h"
#include "tavlo/mail/screens/message_list.h"
#include "tavlo/mail/screens/message_view.h"
#include "tavlo/main/mode_screen.h"

namespace tavlo {

struct Composition;

class MailScreen : public ModeScreen {
 public:
  explicit MailScreen(ScreenHost& host);

  void Start() override;
  ListRows OverviewRows() override;
  // Whoever enters the screen lists a folder next.
  void Enter() override;

 private:
  struct ShownMessage {
    mail::Message message;  // without the data of its attachments
    QString page;           // "" while its headers are shown
  };

  // Makes a hidden one where the skin has none.
  template <typename Control>
  void Present(QPointer<Control>& control);
  template <typename Control>
  framework::Layout::Kind KindOf(QPointer<Control>& control, int look_fields);
  // For a command that is about the message on show, and does nothing without one.
  std::function<void()> WithMessage(std::function<void()> command);

  void OpenMailScreen();
  // Reads the folder unless it is being read already.
  void ShowFolder(const mail::MailFolderId& folder, std::future<Result<mail::MessageRows>> reading = {});
  void ShowMessage(mail::MessageId id);
  Result<void> ShowPage();
  void ShowMessageHeaders();
  void ShowBlankPage();
  void SetMessageButtons(bool visible);

  void DeleteSelectedMessages();
  void MoveSelectedMessages();
  void TakeFromList(const std::vector<mail::MessageId>& ids, const std::function<Result<void>()>& change);
  void SaveSelectedAttachments();
  void ConfirmPrintMessage();
  void ShowFolderManager();
  void SendAndReceive();

  // In mail_screen_composing.cpp.
  void NewMessage();
  void ReplyToMessage();
  void ForwardMessage();
  Composition Reply() const;
  Result<Composition> Forward() const;
  void Compose(const std::function<Result<Composition>()>& prepare);
  Result<std::vector<mail::Attachment>> ShownAttachments() const;

  mail::MailStore store_;
  mail::Accounts accounts_;
  mail::MailFolderId folder_ = mail::kInbox;
  std::optional<ShownMessage> shown_;
  QPointer<MessageList> MLmessages_;
  QPointer<MessageView> view_;
  QPointer<AttachmentList> lvAttachments_;
};

}  // namespace tavlo
