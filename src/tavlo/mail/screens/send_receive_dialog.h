// Shows the status lines of a run, which goes on in another thread. Closing the window drops the rest of the run.
#pragma once

#include "tavlo/mail/screens/mail_dialog.h"
#include "tavlo/mail/send_receive.h"

namespace tavlo {

class frmEmailSendReceive : public MailDialog {
 public:
  explicit frmEmailSendReceive(framework::MainWindow& window);

  // Returns when the window has closed and the run has ended.
  Result<void> Run(const mail::MailStore& store, const mail::Accounts& accounts);

 private:
  QString SkinText(const QString& key) const;
  void StatusUpdate(const QStringList& lines);
};

}  // namespace tavlo
