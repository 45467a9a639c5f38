#include "tavlo/mail/screens/mail_screen.h"

#include <QFileDialog>

#include "framework/label_text.h"
#include "framework/messages.h"
#include "framework/pause.h"
#include "platform/base/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/proposed_file.h"
#include "platform/web/web_engine.h"
#include "tavlo/mail/pages.h"
#include "tavlo/mail/screens/accounts_dialog.h"
#include "tavlo/mail/screens/folder_dialogs.h"
#include "tavlo/mail/screens/message_printout.h"
#include "tavlo/mail/screens/send_receive_dialog.h"
#include "tavlo/main/printouts.h"

namespace tavlo {

using namespace framework;
using namespace mail;

namespace {

constexpr auto kNoEngine = "You need to install the additional DHTML libraries.";
constexpr auto kUnreadable = "The message cannot be read.";

}  // namespace

MailScreen::MailScreen(ScreenHost& host) : ModeScreen(host, "Email"), store_(Window().TheSuite().ProgramDir()) {
  Window().AddKinds({
      {"ML", KindOf(MLmessages_, field::look::kColours)},
      {"MO", KindOf(view_, field::look::kColours)},
      {"MA", KindOf(lvAttachments_, field::look::kWhole)},
  });
  // A skin may offer these on any screen.
  Window().AddCommands({
      {"EMAIL", [this] { OpenMailScreen(); }},
      {"EMAILNEW", [this] { NewMessage(); }},
      {"EMAILSENDRECEIVE", [this] { SendAndReceive(); }},
      {"EMAILACCOUNTS", [this] { frmEmailAccounts(Window(), accounts_, store_.AccountFile()).ShowModal(); }},
      {"EMAILCONFIG", [this] { ShowFolderManager(); }},
  });
  AddCommands({
      {"EMAILREPLY", WithMessage([this] { ReplyToMessage(); })},
      {"EMAILFORWARD", WithMessage([this] { ForwardMessage(); })},
      {"EMAILMOVE", WithMessage([this] { MoveSelectedMessages(); })},
      {"EMAILPRINT", WithMessage([this] { ConfirmPrintMessage(); })},
      {"EMAILDELETE", WithMessage([this] { DeleteSelectedMessages(); })},
      {"EMAILSOURCE", WithMessage([this] { ShowMessageHeaders(); })},
  });
}

template <typename Control>
Layout::Kind MailScreen::KindOf(QPointer<Control>& control, int look_fields) {
  return [this, &control, look_fields](const LayoutEntry& entry) -> Result<void> {
    if (control) return Error{"there is one of this kind already"};
    control = TRY(Window().TheLayout().AddControl<Control>(entry, kControlPlacement, look_fields));
    return {};
  };
}

template <typename Control>
void MailScreen::Present(QPointer<Control>& control) {
  if (control) return;
  Window().TheLayout().Adopt(control = new Control(&Window()));
  control->setFixedSize(0, 0);
}

std::function<void()> MailScreen::WithMessage(std::function<void()> command) {
  return [this, command = std::move(command)] {
    if (shown_) command();
  };
}

void MailScreen::Start() {
  QStringList notes;
  Succeeded(&Window(), store_.InitEmail(&notes), "Not every mail folder could be made: mail cannot be kept there.");
  // Told with the start's own, in its box.
  Window().TheSuite().AddStartNotes(notes);
  const Result<Accounts> accounts = LoadAccounts(store_.AccountFile());
  if (Succeeded(&Window(), accounts, "Error Retrieving Key")) accounts_ = *accounts;
  if (platform::WebEngine::IsInstalled()) return;
  framework::ShowMessage(&Window(), Window().TheSkin().ReadIniValue("DEFAULT", "NoDhtmlEd").value_or(kNoEngine));
}

ListRows MailScreen::OverviewRows() {
  const std::vector<MailFolderId> folders = store_.Folders();
  ListRows rows = {{QString("E-Mail  (%1)").arg(folders.size()), [this] { ShowFolder(folder_); }, true}};
  for (const MailFolderId& folder : folders) {
    rows.push_back({"  " + MailFolderName(Window().TheSkin(), folder), [this, folder] { ShowFolder(folder); }});
  }
  return rows;
}

void MailScreen::Enter() {
  Present(MLmessages_);
  Present(view_);
  Present(lvAttachments_);
  const auto show = [this](MessageId id) { Window().RunExclusively([&] { ShowMessage(id); }); };
  QObject::connect(MLmessages_, &MessageList::Chosen, MLmessages_, show, Qt::QueuedConnection);
  const auto save = [this] { Window().RunExclusively(WithMessage([this] { SaveSelectedAttachments(); })); };
  QObject::connect(lvAttachments_, &QListView::doubleClicked, lvAttachments_, save, Qt::QueuedConnection);
  Elements().Label("FOLDER").setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The engine takes longer to start than a message to show; it does so once the screen stands.
  QTimer::singleShot(0, view_, [view = view_, blank = store_.BlankPageFile()] { view->Prepare(blank); });
}

void MailScreen::OpenMailScreen() {
  // A large folder takes as long to read as the screen takes to build.
  auto reading =
      std::async(std::launch::async, [store = store_, folder = folder_] { return store.LoadMessageList(folder); });
  if (Host().ShowScreen(*this, Window().ThePacing())) ShowFolder(folder_, std::move(reading));
}

void MailScreen::ShowFolder(const MailFolderId& folder, std::future<Result<MessageRows>> reading) {
  folder_ = folder;
  if (Host().CurrentScreen() != this) return;
  ShowBlankPage();
  framework::ShowLabelText(Elements().Label("FOLDER"), MailFolderName(Window().TheSkin(), folder_));
  auto messages = reading.valid() ? reading.get() : store_.LoadMessageList(folder_);
  MLmessages_->SetMessages(messages ? messages.Take() : MessageRows());
  Succeeded(&Window(), messages, "The folder cannot be read.");
}

void MailScreen::ShowMessage(MessageId id) {
  // A message may have a hundred thousand attachments.
  std::vector<AttachmentList::Item> attachments;
  const Result<Message> message = RunInBackground([&, store = store_, folder = folder_]() -> Result<Message> {
    Message read = TRY(store.Read(folder, id, MailStore::Content::WithoutAttachmentData));
    attachments.reserve(read.attachments.size());
    for (const Attachment& attachment : read.attachments) {
      const QString name = AttachmentName(attachment.filename);
      attachments.push_back({name.left(AttachmentList::kShownLength), name});
    }
    return read;
  });
  if (!message) ShowBlankPage();
  if (!Succeeded(&Window(), message, kUnreadable)) return;
  shown_ = {*message, MessagePage(*message)};
  lvAttachments_->SetItems(std::move(attachments));
  SetMessageButtons(true);
  // On a full disk, or without the web engine, the mail can still be read.
  if (const Result<void> page = ShowPage(); !page) {
    view_->ShowText(PrintText(*message));
    Succeeded(&Window(), page, "The message can be shown as plain text only.");
  }
  MLmessages_->MarkRead(id);
  Succeeded(&Window(), store_.MarkRead(folder_, id), "The message cannot be marked as read.");
}

Result<void> MailScreen::ShowPage() {
  TRY(SavePage(store_.PageFile(), shown_->page));
  return view_->ShowPage(store_.PageFile(), [this](const QString& address) {
    ShowRefusal(&Window(), Window().TheSuite().Opener().OpenLink(address));
  });
}

void MailScreen::ShowMessageHeaders() {
  shown_->page.clear();
  view_->ShowText(shown_->message.headers);
}

void MailScreen::ShowBlankPage() {
  shown_.reset();
  view_->ShowNothing(store_.BlankPageFile());
  SetMessageButtons(false);
}

void MailScreen::SetMessageButtons(bool visible) {
  static const QStringList kMessageCommands = {"emailreply",  "emailforward", "emailmove",   "emailprint",
                                               "emaildelete", "emailsource",  "emailaddress"};
  for (SkinButton* button : Window().TheLayout().Buttons()) {
    const bool ours = button->Entry().section == Name();
    if (ours && kMessageCommands.contains(button->Command().toLower())) button->setVisible(visible);
  }
  lvAttachments_->setVisible(visible);
}

void MailScreen::DeleteSelectedMessages() {
  const std::vector<MessageId> ids = MLmessages_->SelectedMessages();
  // Only from Deleted do they go for good, so only there does the question say so.
  const bool for_good = folder_ == kDeleted;
  const QString question = for_good ? "Are you sure to delete %1 Message(s) for good? They cannot be brought back."
                                    : "Are you sure to delete %1 Message(s)?";
  if (ids.empty() || AskBeforeDestroying(&Window(), question.arg(ids.size())) != QMessageBox::Yes) return;
  TakeFromList(ids, [&] {
    return for_good ? store_.DeleteMessages(folder_, ids) : store_.MoveMessages(folder_, kDeleted, ids);
  });
}

void MailScreen::MoveSelectedMessages() {
  std::vector<MailFolderId> others = store_.Folders();
  std::erase(others, folder_);
  const MailFolderId target = frmMove(Window(), others).Choose();
  const std::vector<MessageId> ids = MLmessages_->SelectedMessages();
  if (!target.isEmpty() && !ids.empty()) TakeFromList(ids, [&] { return store_.MoveMessages(folder_, target, ids); });
}

void MailScreen::TakeFromList(const std::vector<MessageId>& ids, const std::function<Result<void>()>& change) {
  if (!Succeeded(&Window(), RunInBackground(change), "The messages stay where they were.")) return;
  MLmessages_->Remove(ids);
  ShowBlankPage();
}

Result<std::vector<Attachment>> MailScreen::ShownAttachments() const {
  const auto read = [this] { return store_.Read(folder_, shown_->message.summary.id, MailStore::Content::Whole); };
  return TRY(RunInBackground(read)).attachments;
}

void MailScreen::SaveSelectedAttachments() {
  const std::vector<int> rows = lvAttachments_->SelectedRows();
  const auto attachments = ShownAttachments();
  if (!Succeeded(&Window(), attachments, kUnreadable)) return;
  const QDir folder(platform::PathText(platform::DownloadFolder()));
  for (const int row : rows) {
    if (row >= std::ssize(*attachments)) break;
    const Attachment& attachment = (*attachments)[row];
    const QString name = platform::ProposedFileName(AttachmentName(attachment.filename), "attachment");
    const QString extension = name.contains('.') ? name.section('.', -1) : "*";
    const QString file = QFileDialog::getSaveFileName(&Window(), "Save As", folder.filePath(name),
                                                      "Selected files (*." + extension + ");;All files (*)");
    if (file.isEmpty()) continue;
    const auto save = [&] { return platform::SaveFile(platform::PathFromText(file), attachment.data); };
    Succeeded(&Window(), RunInBackground(save), "The attachment could not be saved.");
  }
}

void MailScreen::ConfirmPrintMessage() {
  if (AskQuestion(&Window(), "Print page?") != QMessageBox::Yes) return;
  Print(&Window(), [this](QPrinter& printer) { return PrintMessagePage(printer, PrintText(shown_->message)); });
}

void MailScreen::ShowFolderManager() {
  const auto follow = [this](const MailFolderId& old, const MailFolderId& successor) {
    if (folder_ == old) ShowFolder(successor);
  };
  frmEmailConfig(Window(), store_, follow).ShowModal();
  Host().OverviewBuild();
}

void MailScreen::SendAndReceive() {
  if (accounts_.empty()) {
    return framework::ShowMessage(&Window(), "No Accounts configured, cannot send or receive email!");
  }
  Succeeded(&Window(), frmEmailSendReceive(Window()).Run(store_, accounts_), "Mail cannot be sent or received.");
  Host().OverviewBuild();
  if (folder_ == kInbox || folder_ == kOutbox || folder_ == kSent) ShowFolder(folder_);
}

}  // namespace tavlo
