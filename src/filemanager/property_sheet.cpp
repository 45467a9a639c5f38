#include "filemanager/property_sheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

#include "filemanager/properties.h"
#include "framework/pause.h"
#include "framework/suite.h"

namespace filemanager {

void ShowProperties(QWidget* parent, const Path& path) {
  constexpr int kWidestValue = 560;
  const auto properties = framework::RunInBackground([&] { return PropertiesOf(path); });
  if (properties.empty()) return;

  QDialog sheet(parent);
  sheet.setWindowTitle(framework::Suite::TitleOf("Properties"));
  auto* rows = new QFormLayout(&sheet);
  rows->setSizeConstraint(QLayout::SetFixedSize);
  rows->setContentsMargins(24, 24, 24, 24);
  rows->setHorizontalSpacing(24);
  rows->setVerticalSpacing(12);
  for (const auto& [caption, value] : properties) {
    auto* name = new QLabel(caption);
    name->setForegroundRole(QPalette::PlaceholderText);
    auto* text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    text->setText(text->fontMetrics().elidedText(value, Qt::ElideMiddle, kWidestValue));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addRow(name, text);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->setMinimumWidth(320);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
  rows->addRow(buttons);
  sheet.exec();
}

}  // namespace filemanager
