#include "tavlo/main/import_dialog.h"

#include "tavlo/main/screen_elements.h"

namespace tavlo {

using namespace framework;

namespace {

constexpr auto kSection = "ADDRESSIMPORT";

}  // namespace

frmImport::frmImport(MainWindow& window, QStringList header)
    : SkinDialog(window.TheSuite(), &window, window.TheSkin(),
                 {.caption = Suite::TitleOf("Import"), .section = kSection, .manner = window.Manner()}),
      header_(std::move(header)) {
  AddPictureKind(TheLayout(), TheSuite());
  AddCommands({{"OK", [this] { accept(); }}});
}

records::ImportMapping frmImport::Mapping() const {
  records::ImportMapping mapping;
  std::ranges::transform(comField_, mapping.begin(), [this](const QComboBox* chooser) {
    return chooser && chooser->currentIndex() < header_.size() ? chooser->currentIndex() : -1;
  });
  return mapping;
}

void frmImport::AfterLayout() {
  for (int field = 0; field < std::ssize(comField_); ++field) {
    const QString key = "field" + platform::NumberedKey(field + 1);
    const auto place = TheSkin().Rectangle(kSection, key);
    if (!place) continue;
    QComboBox* chooser = comField_[field] = new QComboBox(this);
    chooser->setAccessibleName(key);
    // The empty last row takes a choice back.
    chooser->addItems(header_ + QStringList{QString()});
    chooser->setCurrentIndex(-1);
    chooser->setGeometry(place->x(), place->y(), place->width(), chooser->sizeHint().height());
  }
}

}  // namespace tavlo
