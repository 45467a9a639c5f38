#include "tavlo/mail/screens/accounts_dialog.h"

#include <QKeyEvent>

#include "framework/flat_style.h"
#include "framework/messages.h"
#include "tavlo/main/screen_elements.h"

namespace tavlo {

using namespace framework;

frmEmailAccounts::frmEmailAccounts(MainWindow& window, mail::Accounts& accounts, platform::Path file)
    : MailDialog(window, "EmailAccounts", "EMAILACCOUNTS"), accounts_(accounts), file_(std::move(file)) {
  AddTextBox("name", Field::DisplayName);
  AddTextBox("email", Field::Address);
  AddTextBox("user", Field::User);
  AddTextBox("pass", Field::Password);
  AddTextBox("pop3", Field::Pop3Server);
  AddTextBox("smtp", Field::SmtpServer);
  AddCheckBox("emailhostdelete", Field::HostDelete);
  AddCheckBox("emailhostauto", Field::Authorize);
  AddKinds({{"SP", [this](const LayoutEntry& entry) { return PlaceField(entry); }}});
  AddCommands({
      {"OK", [this] { SaveAccounts() ? accept() : void(); }},
      {"EMAILACCOUNTNEW", [this] { NewAccount(); }},
      {"EMAILACCOUNTDEFAULT", [this] { SetDefaultAccount(); }},
      {"EMAILACCOUNTDELETE", [this] { DeleteAccount(); }},
  });
}

void frmEmailAccounts::reject() {
  SaveAccounts();
  MailDialog::reject();
}

void frmEmailAccounts::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return MailDialog::keyPressEvent(event);
  accounts_ = opened_with_;
  MailDialog::reject();
}

void frmEmailAccounts::AfterLayout() {
  connect(&List(), &QListWidget::itemSelectionChanged, this, &frmEmailAccounts::ShowAccountFields);
  int last_default = -1;
  for (int row = 0; row < std::ssize(accounts_); ++row) {
    if (accounts_[row].IsDefault()) last_default = row;
  }
  ListAccounts(last_default);
}

void frmEmailAccounts::AddTextBox(const QString& word, Field field) {
  auto* box = NewHidden<QLineEdit>();
  if (field == Field::Password) SetPasswordChar(*box, '#');
  connect(box, &QLineEdit::textEdited, this, [this, box, field](const QString& text) {
    if (!text.contains('|')) return StoreAccountField(field, text);
    // The file separates the fields with it, and has no way to hold one inside a field.
    const QString kept = SelectedRow() >= 0 ? accounts_[SelectedRow()].Value(field) : QString();
    const int caret = box->cursorPosition() - static_cast<int>(text.size() - kept.size());
    ShowText(*box, kept);
    box->setCursorPosition(caret);
    ShowMessage(this, "\"|\" cannot be part of an account, and was not taken. Every other character can be used.");
  });
  text_boxes_[kTextBoxPrefix + word] = {field, box};
}

void frmEmailAccounts::AddCheckBox(const QString& name, Field field) {
  auto* box = NewHidden<QCheckBox>();
  box->setAccessibleName(name);
  connect(box, &QCheckBox::clicked, this, [this, field](bool on) { StoreAccountField(field, on ? "1" : "0"); });
  check_boxes_[name] = {field, box};
}

Result<void> frmEmailAccounts::PlaceField(const LayoutEntry& entry) {
  if (text_boxes_.contains(entry.Name())) return PlaceTextBox(*text_boxes_[entry.Name()].second, entry);
  if (!check_boxes_.contains(entry.Name())) return Error{"no such field here"};
  LayoutEntry corner = entry;
  corner.fields =
      Fields(",," + entry.fields.Text(field::entry::kX) + ',' + entry.fields.Text(field::entry::kY) + ",1,1");
  QCheckBox& box = *check_boxes_[entry.Name()].second;
  box.setGeometry({TRY(corner.Place(kPicturePlacement)).topLeft(), box.sizeHint()});
  box.show();
  return {};
}

void frmEmailAccounts::ListAccounts(int selected) {
  List().clear();
  for (const mail::MailAccountRecord& account : accounts_) List().addItem(account.MarkAndName());
  List().setCurrentRow(selected);
  ShowAccountFields();
}

void frmEmailAccounts::ShowAccountFields() {
  const bool chosen = SelectedRow() >= 0 && SelectedRow() < std::ssize(accounts_);
  const mail::MailAccountRecord account = chosen ? accounts_[SelectedRow()] : mail::MailAccountRecord({});
  for (const auto& [name, box] : text_boxes_) {
    ShowText(*box.second, account.Value(box.first));
    box.second->setEnabled(chosen);
  }
  for (const auto& [name, box] : check_boxes_) {
    box.second->setChecked(account.IsOn(box.first));
    box.second->setEnabled(chosen);
  }
}

void frmEmailAccounts::StoreAccountField(Field field, const QString& value) {
  if (SelectedRow() >= 0) accounts_[SelectedRow()].SetValue(field, value);
}

void frmEmailAccounts::NewAccount() {
  QString name = "New Account";
  while ((name = AskText(this, {"Enter Name for account", name})).contains('|')) {
    ShowMessage(this, "The name of an account cannot hold \"|\".");
  }
  if (name.isEmpty()) return;
  accounts_.push_back(mail::MailAccountRecord::Named(name, accounts_.empty()));
  ListAccounts(static_cast<int>(accounts_.size()) - 1);
}

void frmEmailAccounts::SetDefaultAccount() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  for (int row = 0; row < std::ssize(accounts_); ++row) accounts_[row].SetDefault(row == selected);
  ListAccounts(selected);
}

void frmEmailAccounts::DeleteAccount() {
  if (SelectedRow() < 0 || AskBeforeDestroying(this, "Are you sure to delete this Account?") != QMessageBox::Yes)
    return;
  accounts_.erase(accounts_.begin() + SelectedRow());
  ListAccounts(-1);
}

bool frmEmailAccounts::SaveAccounts() {
  return Succeeded(this, mail::SaveAccounts(file_, accounts_), "The accounts could not be saved.");
}

}  // namespace tavlo
