// The account editor. Every change reaches the working list at once; there is no cancel, and leaving saves the file.
#pragma once

#include <QCheckBox>

#include "tavlo/mail/accounts.h"
#include "tavlo/mail/screens/mail_dialog.h"

namespace tavlo {

class frmEmailAccounts : public MailDialog {
 public:
  frmEmailAccounts(framework::MainWindow& window, mail::Accounts& accounts, platform::Path file);

  // Also after a failed save, or a full disk would lock the user in.
  void reject() override;

 protected:
  void AfterLayout() override;
  // Escape leaves the accounts as they were when the dialog opened.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  using Field = mail::MailAccountRecord::Field;

  void AddTextBox(const QString& word, Field field);
  void AddCheckBox(const QString& name, Field field);
  Result<void> PlaceField(const framework::LayoutEntry& entry);
  void ListAccounts(int selected);
  void ShowAccountFields();
  void StoreAccountField(Field field, const QString& value);
  void NewAccount();
  void SetDefaultAccount();
  void DeleteAccount();
  bool SaveAccounts();

  mail::Accounts& accounts_;
  const mail::Accounts opened_with_ = accounts_;
  platform::Path file_;
  // By the name of their entry.
  std::map<QString, std::pair<Field, QLineEdit*>> text_boxes_;
  std::map<QString, std::pair<Field, QCheckBox*>> check_boxes_;
};

}  // namespace tavlo
