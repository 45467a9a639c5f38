// Choosing the folder that messages move to, and managing the user's own folders.
#pragma once

#include "tavlo/mail/mail_store.h"
#include "tavlo/mail/screens/mail_dialog.h"

namespace tavlo {

// The skin's name for a fixed folder, and any other folder's own.
QString MailFolderName(const framework::Skin& skin, const mail::MailFolderId& folder);

class frmMove : public MailDialog {
 public:
  frmMove(framework::MainWindow& window, std::vector<mail::MailFolderId> folders);

  // Shows the dialog; "" when nothing was chosen.
  mail::MailFolderId Choose();

 private:
  std::vector<mail::MailFolderId> folders_;
};

// A change that fails goes without a message: the list shows what exists.
class frmEmailConfig : public MailDialog {
 public:
  // Told that a folder is no more, and which one takes its place.
  using Replaced = std::function<void(const mail::MailFolderId& old, const mail::MailFolderId& successor)>;

  frmEmailConfig(framework::MainWindow& window, const mail::MailStore& store, Replaced replaced);

 private:
  void ListMailFolders();
  void NewMailFolder();
  void RenameMailFolder();
  void DeleteMailFolder();
  QString SelectedFolder() const;

  const mail::MailStore& store_;
  Replaced replaced_;
};

}  // namespace tavlo
