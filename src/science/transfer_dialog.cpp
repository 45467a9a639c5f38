#include "science/transfer_dialog.h"

#include <QApplication>
#include <QTextDocument>

#include "platform/base/text.h"

namespace science {

using namespace std::chrono_literals;

TransferDialog::TransferDialog(ItemScreen& screen, const QString& verb)
    : PlainDialog(screen, verb, {601, 353}),
      screen_(screen),
      cmdAll_(AddButton("Select All", {8, 320, 89, 25}, [this] { lstFiles_.selectAll(); })),
      cmdContinue_(AddButton("Continue", {212, 320, 81, 25}, [this] { Continue(); })),
      cmdTransfer_(AddButton(verb, {300, 320, 81, 25}, [this] { Transfer(); })) {
  AddButton(verb + " Another", {388, 320, 117, 25}, [this] { Restart(); });
  AddButton("Close", {512, 320, 81, 25}, [this] { reject(); });
  lblHeader_.setTextFormat(Qt::PlainText);
  lblHeader_.setGeometry(8, 4, 585, 25);
  for (QListWidget* list : {&lstDirectory_, &lstFiles_}) {
    Place(*list, "Files", {8, 32, 585, 277});
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideMiddle);
  }
  lstFiles_.setSelectionMode(QListWidget::MultiSelection);
  // Scrolling lays the whole list out, which is too much for every one of a thousand lines.
  follow_.setSingleShot(true);
  follow_.callOnTimeout(&lstDirectory_, &QListWidget::scrollToBottom);
}

void TransferDialog::Enter(Step step) {
  step_ = step;
  lstDirectory_.clear();
  lstDirectory_.setAccessibleName(step == Step::Category ? "Categories" : "Messages");
  lstDirectory_.setVisible(step == Step::Category || step == Step::Messages);
  lstFiles_.setVisible(step == Step::Files);
  cmdAll_->setVisible(step == Step::Files);
  cmdContinue_->setEnabled(step == Step::Archive || step == Step::Category);
  cmdTransfer_->setEnabled(step == Step::Files);
  (step == Step::Files ? lstFiles_ : lstDirectory_).setFocus();
}

namespace {

// A name is drawn with what could pass for another character written out, and chosen as it is.
void AddNames(QListWidget& list, const QStringList& names) {
  for (const QString& name : names)
    (new QListWidgetItem(platform::Unmistakable(name), &list))->setData(Qt::UserRole, name);
}

QString NameOf(const QListWidgetItem& line) { return line.data(Qt::UserRole).toString(); }

}  // namespace

void TransferDialog::ShowCategories() {
  Enter(Step::Category);
  AddNames(lstDirectory_, screen_.Categories());
}

std::optional<QString> TransferDialog::ChosenCategory() const {
  const QListWidgetItem* line = lstDirectory_.selectedItems().value(0);
  return line ? std::optional(NameOf(*line)) : std::nullopt;
}

void TransferDialog::ShowFiles(const QStringList& names) {
  lstFiles_.clear();
  AddNames(lstFiles_, names);
  Enter(Step::Files);
}

QStringList TransferDialog::ChosenFiles() const {
  QStringList names;
  for (const QListWidgetItem* line : lstFiles_.selectedItems()) names << NameOf(*line);
  return names;
}

void TransferDialog::ShowFailure(const Error& error) {
  if (step_ != Step::Messages) Enter(Step::Messages);
  // The list cuts long lines in the middle, where a failure names its file: the whole line is the item's tip.
  const QString line = platform::Unmistakable("Failed: " + error.message);
  lstDirectory_.addItem(line);
  lstDirectory_.item(lstDirectory_.count() - 1)->setToolTip(Qt::convertFromPlainText(line));
  lstDirectory_.scrollToBottom();
}

void TransferDialog::Run(const std::function<Result<void>(const Report&)>& work) {
  Enter(Step::Messages);
  const Report report = [this](const QString& line) {
    QMetaObject::invokeMethod(this, [this, line] {
      // The names are the archive's or the folder's, whatever they hold.
      lstDirectory_.addItem(platform::Unmistakable(line));
      if (!follow_.isActive()) follow_.start(50ms);
    });
  };
  const Result<void> result = Work([&] { return work(report); });
  // The last messages may still be on their way.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  if (!result) ShowFailure(result.Failure());
}

}  // namespace science
