#include "tavlo/mail/screens/folder_dialogs.h"

#include "framework/messages.h"

namespace tavlo {

using namespace framework;
using mail::MailFolderId;

namespace {

constexpr auto kNamePrompt = "Enter Name for new Folder";

}  // namespace

QString MailFolderName(const Skin& skin, const MailFolderId& folder) {
  if (!mail::IsFixedFolder(folder)) return folder;
  return skin.Text("EMAIL", std::array{"defin", "defout", "defsnd", "defdel"}[folder.toInt()]);
}

frmMove::frmMove(MainWindow& window, std::vector<MailFolderId> folders)
    : MailDialog(window, "Move", "EMAILMOVE"), folders_(std::move(folders)) {
  for (const MailFolderId& folder : folders_) List().addItem(MailFolderName(TheSkin(), folder));
}

MailFolderId frmMove::Choose() { return ShowModal() && SelectedRow() >= 0 ? folders_[SelectedRow()] : QString(); }

frmEmailConfig::frmEmailConfig(MainWindow& window, const mail::MailStore& store, Replaced replaced)
    : MailDialog(window, "EmailConfig", "EMAILCONFIG"), store_(store), replaced_(std::move(replaced)) {
  AddCommands({
      {"EMAILCONFIGNEW", [this] { NewMailFolder(); }},
      {"EMAILCONFIGRENAME", [this] { RenameMailFolder(); }},
      {"EMAILCONFIGDELETE", [this] { DeleteMailFolder(); }},
  });
  ListMailFolders();
}

void frmEmailConfig::ListMailFolders() {
  List().clear();
  for (const MailFolderId& folder : store_.Folders()) {
    if (!mail::IsFixedFolder(folder)) List().addItem(folder);
  }
}

void frmEmailConfig::NewMailFolder() {
  const QString name = AskText(this, {kNamePrompt, "New Folder"});
  if (name.isEmpty()) return;
  Succeeded(this, store_.NewMailFolder(name), "No folder was made.");
  ListMailFolders();
}

void frmEmailConfig::RenameMailFolder() {
  const QString old = SelectedFolder();
  const QString name = old.isEmpty() ? QString() : AskText(this, {kNamePrompt, old});
  if (name.isEmpty()) return;
  if (!Succeeded(this, store_.RenameMailFolder(old, name), "The folder keeps its name.")) return;
  replaced_(old, name);
  ListMailFolders();
}

void frmEmailConfig::DeleteMailFolder() {
  const QString name = SelectedFolder();
  if (name.isEmpty()) return;
  if (AskBeforeDestroying(this, "Are you sure to delete this folder with all messages inside?") != QMessageBox::Yes)
    return;
  replaced_(name, mail::kInbox);
  Succeeded(this, store_.DeleteMailFolder(name), "The folder could not be deleted.");
  ListMailFolders();
}

QString frmEmailConfig::SelectedFolder() const {
  return SelectedRow() < 0 ? QString() : List().item(SelectedRow())->text();
}

}  // namespace tavlo
