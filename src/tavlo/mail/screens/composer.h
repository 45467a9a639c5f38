// The window in which one message is written. OK puts it into the Outbox.
#pragma once

#include "platform/web/web_engine.h"
#include "tavlo/mail/accounts.h"
#include "tavlo/mail/mail_store.h"
#include "tavlo/mail/screens/attachment_list.h"
#include "tavlo/mail/screens/editor_toolbar.h"
#include "tavlo/mail/screens/mail_dialog.h"

namespace tavlo {

struct AttachedFile {
  platform::Path path;
  QString name;
};

// What the composer starts with.
struct Composition {
  QString page;
  QString ComposeTo;
  QString ComposeSubject;
  QString ComposeBody;  // goes above the page's own content
  std::vector<AttachedFile> files;
};

class frmEmail : public MailDialog {
 public:
  frmEmail(framework::MainWindow& window, const mail::MailStore& store, const mail::Accounts& accounts,
           const QPalette& attachment_colours);

  // Returns when the window has closed.
  Result<void> Compose(Composition start);
  // QUIT and the window manager's close ask when something was typed.
  void reject() override;

 protected:
  void AfterLayout() override;
  void PlaceWindow() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  Result<void> PlaceField(const framework::LayoutEntry& entry);
  Result<void> PlaceEditor(const framework::LayoutEntry& entry);
  void EditorDocumentReady();
  void PickRecipients(QLineEdit& box);
  void AddAttachment();
  void Attach(const AttachedFile& file, const QString& text);
  void RemoveSelectedAttachments();
  void SendToOutbox();
  Result<void> SaveOutgoingMessage();

  framework::MainWindow& window_;
  const mail::MailStore& store_;
  const mail::Accounts& accounts_;
  Composition start_;
  std::vector<AttachedFile> files_;  // one for each item of lvAttachments_
  bool typed_ = false;
  QComboBox* AccountCombo_ = NewHidden<QComboBox>();
  QLineEdit* txtTO_ = NewHidden<QLineEdit>();
  QLineEdit* txtCC_ = NewHidden<QLineEdit>();
  QLineEdit* txtBCC_ = NewHidden<QLineEdit>();
  QLineEdit* txtSubject_ = NewHidden<QLineEdit>();
  AttachmentList* lvAttachments_ = NewHidden<AttachmentList>();
  EditorToolbar toolbar_;
  // Last, for it reports to the others until it is gone.
  std::unique_ptr<platform::HtmlEditor> editor_;
};

}  // namespace tavlo
