#include "tavlo/mail/screens/composer.h"

#include <QFileDialog>

#include "framework/messages.h"
#include "framework/pause.h"
#include "platform/files/file_io.h"
#include "tavlo/mail/pages.h"
#include "tavlo/mail/screens/recipient_picker.h"
#include "tavlo/main/screen_elements.h"

namespace tavlo {

using namespace framework;
using namespace platform;

namespace {

constexpr auto kSection = "EMAILSEND";
constexpr int kAttachmentStrip = 25;

// A width or height of 0 reaches the edge of the organiser's window.
QRect PlaceOnScreen(const MainWindow& window) {
  const auto number = [&](const char* key) { return window.TheSkin().WholeNumber(kSection, key).value_or(0); };
  const QRect written(number("Left"), number("Top"), number("Width"), number("height"));
  return ReachingEdges(written, window.size()).translated(window.geometry().topLeft());
}

}  // namespace

frmEmail::frmEmail(MainWindow& window, const mail::MailStore& store, const mail::Accounts& accounts,
                   const QPalette& attachment_colours)
    : MailDialog(window, window.TheSkin(),
                 {Suite::TitleOf("Email"), kSection, PlaceOnScreen(window).size(), window.Manner()}),
      window_(window),
      store_(store),
      accounts_(accounts),
      toolbar_(*this, TheSuite(), [this] { AddAttachment(); }) {
  window.WatchTypedText(*this, {[this] { return typed_; }, [this] { SendToOutbox(); }});
  AddKinds({{"SP", [this](const LayoutEntry& entry) { return PlaceField(entry); }}});
  AddCommands({
      {"OK", [this] { SendToOutbox(); }},
      {"EMAILTO", [this] { PickRecipients(*txtTO_); }},
      {"EMAILCC", [this] { PickRecipients(*txtCC_); }},
      {"EMAILBCC", [this] { PickRecipients(*txtBCC_); }},
  });
  lvAttachments_->setPalette(attachment_colours);
  lvAttachments_->setAccessibleName("attachments");
  connect(lvAttachments_, &QListView::doubleClicked, this, &frmEmail::RemoveSelectedAttachments, Qt::QueuedConnection);

  for (QLineEdit* box : {txtTO_, txtCC_, txtBCC_, txtSubject_}) {
    connect(box, &QLineEdit::textEdited, this, [this] { typed_ = true; });
  }
  // One that is not filled in yet is listed too, so that the choice is never empty; OK tells what it lacks.
  int selected = -1;
  for (int position = 0; position < std::ssize(accounts_); ++position) {
    if (accounts_[position].IsDefault()) selected = position;
    AccountCombo_->addItem(accounts_[position].Name(), position);
  }
  AccountCombo_->setCurrentIndex(selected);
}

Result<void> frmEmail::Compose(Composition start) {
  start_ = std::move(start);
  const Path page = TRY(store_.EmailTemp()) / "message.html";
  TRY(mail::SavePage(page, start_.page));
  editor_.reset(TRY(WebEngine::Load())
                    ->NewEditor(this, {EditorToolbar::WatchedCommands(), [this] { EditorDocumentReady(); },
                                       [this](const EditorState& state) { toolbar_.UpdateEditorButtons(state); },
                                       [this] { typed_ = true; }}));
  editor_->hide();
  editor_->Load(page);
  ShowModal();
  return {};
}

void frmEmail::AfterLayout() {
  ShowText(*txtTO_, start_.ComposeTo);
  ShowText(*txtSubject_, start_.ComposeSubject);
  for (const AttachedFile& file : start_.files) Attach(file, file.name);
  editor_->setFocus();
}

void frmEmail::PlaceWindow() { move(PlaceOnScreen(window_).topLeft()); }

// A stray Escape must not cost the message.
void frmEmail::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) MailDialog::keyPressEvent(event);
}

// Most messages go to To alone, so Tab goes from there to Subject and on to the text; Shift+Tab passes BCC and CC.
// The engine makes the editor's own widget late, and it would come last.
bool frmEmail::focusNextPrevChild(bool next) {
  if (next && txtTO_->hasFocus()) {
    txtSubject_->setFocus(Qt::TabFocusReason);
  } else if (next && txtSubject_->hasFocus()) {
    editor_->setFocus(Qt::TabFocusReason);
  } else {
    return MailDialog::focusNextPrevChild(next);
  }
  return true;
}

void frmEmail::reject() {
  if (!typed_ || MayDropTypedText(this, [this] { SendToOutbox(); })) MailDialog::reject();
}

Result<void> frmEmail::PlaceField(const LayoutEntry& entry) {
  const QString name = entry.Name();
  if (name == "emailaccounts") return PlaceComboBox(*AccountCombo_, entry);
  if (name == "emailedit") return PlaceEditor(entry);
  if (!name.startsWith(kTextBoxPrefix)) return toolbar_.Place(entry);
  const QHash<QString, QLineEdit*> boxes = {{"to", txtTO_}, {"cc", txtCC_}, {"bcc", txtBCC_}};
  return PlaceTextBox(*boxes.value(name.sliced(kTextBoxPrefix.size()), txtSubject_), entry);
}

Result<void> frmEmail::PlaceEditor(const LayoutEntry& entry) {
  const QRect place = TRY(entry.Place(kPicturePlacement));
  editor_->setGeometry(place.adjusted(0, 0, 0, -kAttachmentStrip));
  editor_->setAccessibleName(entry.Name());
  editor_->show();
  lvAttachments_->setGeometry(place.adjusted(0, editor_->height(), 0, 0));
  lvAttachments_->show();
  return {};
}

void frmEmail::EditorDocumentReady() {
  if (const QString header = std::exchange(start_.ComposeBody, {}); !header.isEmpty()) editor_->Prepend(header);
  // The user may have begun on an address while the engine was starting.
  QWidget* typing = qobject_cast<QLineEdit*>(focusWidget());
  toolbar_.SetEditorDefaults(*editor_);
  if (typing) typing->setFocus();
}

void frmEmail::PickRecipients(QLineEdit& box) {
  const QString chosen = frmTo(window_, this).Choose();
  if (!chosen.isEmpty()) ShowText(box, box.text().isEmpty() ? chosen : box.text() + ", " + chosen);
}

void frmEmail::AddAttachment() {
  const QString chosen = QFileDialog::getOpenFileName(this);
  const Path path = PathFromText(chosen);
  if (chosen.isEmpty() || std::ranges::count(files_, path, &AttachedFile::path) > 0) return;
  Attach({path, PathText(path.filename())}, chosen.right(AttachmentList::kShownLength));
  typed_ = true;
}

void frmEmail::Attach(const AttachedFile& file, const QString& text) {
  files_.push_back(file);
  lvAttachments_->Add(text, PathText(file.path));
}

void frmEmail::RemoveSelectedAttachments() {
  const std::vector<int> rows = lvAttachments_->SelectedRows();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) files_.erase(files_.begin() + *row);
  lvAttachments_->Remove(rows);
  typed_ = typed_ || !rows.empty();
}

void frmEmail::SendToOutbox() {
  if (txtTO_->text().isEmpty()) return ShowMessage(this, "TO field is empty, cannot send email!");
  if (AccountCombo_->currentIndex() < 0) {
    AccountCombo_->setFocus();
    return AccountCombo_->showPopup();
  }
  if (!accounts_[AccountCombo_->currentData().toInt()].CanCompose()) {
    return ShowMessage(this, "The account \"" + AccountCombo_->currentText() +
                                 "\" has no e-mail address or no name yet. Fill them in under Accounts, or choose "
                                 "another account.");
  }
  if (Succeeded(this, SaveOutgoingMessage(), "The message could not be put into the Outbox.")) accept();
}

Result<void> frmEmail::SaveOutgoingMessage() {
  mail::Draft draft{.from = accounts_[AccountCombo_->currentData().toInt()].SenderText(),
                    .to = txtTO_->text(),
                    .cc = txtCC_->text(),
                    .bcc = txtBCC_->text(),
                    .subject = txtSubject_->text()};
  draft.html = TRY(editor_->DocumentHtml());
  return RunInBackground([&, files = files_, now = TheSuite().Clock()()]() -> Result<void> {
    for (const AttachedFile& file : files) {
      const QByteArray data = TRY(ReadFile(file.path));
      draft.attachments.push_back({file.name, data});
    }
    return store_.Add(mail::kOutbox, {mail::OutgoingMessage(draft, now)}, now);
  });
}

}  // namespace tavlo
