// Takes recipients from the address book.
#pragma once

#include "tavlo/mail/screens/mail_dialog.h"

namespace tavlo {

class frmTo : public MailDialog {
 public:
  frmTo(framework::MainWindow& window, QWidget* composer);

  // Shows the dialog, and returns the chosen entries in the order of the list, joined with ", ".
  QString Choose();
};

}  // namespace tavlo
