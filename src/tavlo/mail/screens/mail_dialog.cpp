#include "tavlo/mail/screens/mail_dialog.h"

#include "tavlo/main/screen_elements.h"

namespace tavlo {

using namespace framework;

namespace {

DialogOptions Exclusive(DialogOptions options) {
  options.dispatch.exclusive = true;
  return options;
}

}  // namespace

MailDialog::MailDialog(MainWindow& window, const QString& caption, const QString& section)
    : MailDialog(window, window.TheSkin(),
                 {.caption = Suite::TitleOf(caption), .section = section, .manner = window.Manner()}) {}

MailDialog::MailDialog(MainWindow& window, Skin skin, DialogOptions options)
    : SkinDialog(window.TheSuite(), &window, std::move(skin), Exclusive(std::move(options))) {
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AddPictureKind(TheLayout(), TheSuite());
  AddKinds({{"ML", [this](const LayoutEntry& entry) {
               return Layout::PlaceControl(*list_, entry, {}, field::look::kColours);
             }}});
  AddCommands({{"OK", [this] { accept(); }}});
}

Result<void> MailDialog::PlaceTextBox(QLineEdit& box, const LayoutEntry& entry) {
  box.setMaxLength(kLongestTyped);
  return Layout::PlaceControl(box, entry, kPicturePlacement);
}

int MailDialog::SelectedRow() const {
  const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace tavlo
