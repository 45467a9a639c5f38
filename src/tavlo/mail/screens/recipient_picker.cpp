#include "tavlo/mail/screens/recipient_picker.h"

#include "tavlo/mail/accounts.h"
#include "tavlo/records/data_folders.h"

namespace tavlo {

using namespace framework;

// Its section is in Tavlo.skn, also where the organiser has a skin for the screen's width.
frmTo::frmTo(MainWindow& window, QWidget* composer)
    : MailDialog(window, Skin(window.TheSuite().ThemeFolder(), "Tavlo"),
                 {.caption = Suite::TitleOf("To"), .section = "Emailto", .manner = window.Manner()}) {
  setParent(composer, windowFlags());
  if (!PlaceByKey(List(), "list")) List().setGeometry(rect().adjusted(8, 8, -8, -8));
  List().setSelectionMode(QListWidget::ExtendedSelection);
  List().addItems(mail::AddressBookRecipients(records::DataFolders(TheSuite().ProgramDir()).AddressFolder()));
  List().show();
}

QString frmTo::Choose() {
  if (!ShowModal()) return {};
  QStringList chosen;
  for (int row = 0; row < List().count(); ++row) {
    if (List().item(row)->isSelected()) chosen += List().item(row)->text();
  }
  return chosen.join(", ");
}

}  // namespace tavlo
