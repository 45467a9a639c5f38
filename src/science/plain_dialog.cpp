#include "science/plain_dialog.h"

#include "framework/pause.h"
#include "framework/suite.h"

namespace science {

PlainDialog::PlainDialog(QWidget& parent, const QString& word, QSize size) : QDialog(&parent) {
  setWindowTitle(framework::Suite::TitleOf(word));
  setFixedSize(size);
}

void PlainDialog::reject() {
  if (!working_ && MayClose()) QDialog::reject();
}

void PlainDialog::Place(QWidget& control, const QString& name, const QRect& place) {
  control.setAccessibleName(name);
  control.setGeometry(place);
}

QPushButton* PlainDialog::AddButton(const QString& text, const QRect& place, const std::function<void()>& clicked) {
  auto* button = buttons_.emplace_back(new QPushButton(text, this));
  button->setGeometry(place);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, clicked);
  return button;
}

Result<void> PlainDialog::Work(const std::function<Result<void>()>& work) {
  std::vector<QPushButton*> resting;
  std::ranges::copy_if(buttons_, std::back_inserter(resting), &QWidget::isEnabled);
  const auto set_working = [&](bool working) {
    working_ = working;
    for (QPushButton* button : resting) button->setEnabled(!working);
    setCursor(working ? Qt::BusyCursor : Qt::ArrowCursor);
  };
  set_working(true);
  Result<void> result = framework::RunInBackground(work);
  set_working(false);
  return result;
}

}  // namespace science
