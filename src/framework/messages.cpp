#include "framework/messages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <map>

#include "platform/base/log.h"
#include "platform/files/file_changes.h"

namespace framework {
namespace {

// Room beside the title for the window manager's icon and buttons.
constexpr int kTitleBarButtons = 140;

// A window manager cuts a title that is wider than its window, and a short message makes a narrow box.
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont bold = box.font();
  bold.setBold(true);
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// A longer word, such as a file name, may break anywhere: unbroken, it would widen the box beyond the screen. A line
// breaks anyway after a hyphen or a slash.
constexpr int kLongestWord = 400;

// The breaks are zero-width spaces, which the label's accessible name leaves out.
void ShowBreakable(QLabel& label, const QString& text) {
  static const QRegularExpression kWord(R"([^\s/-]+)");
  QString shown;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& word : kWord.globalMatch(text)) {
    shown += text.mid(done, word.capturedStart() - done);
    done = word.capturedEnd();
    const QString part = word.captured();
    const bool long_word = label.fontMetrics().horizontalAdvance(part) > kLongestWord;
    for (const QChar letter : part)
      shown += long_word && !letter.isHighSurrogate() ? QString(letter) + u'\u200b' : letter;
  }
  label.setText(shown + text.mid(done));
  label.setAccessibleName(text);
}

void SetPlainText(QMessageBox& box, const QString& text) {
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) ShowBreakable(*label, text);
  MakeRoomForTitle(box);
}

QMessageBox::StandardButton ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons answers, QMessageBox::StandardButton suggested) {
  QMessageBox box(icon, title, {}, answers, parent);
  SetPlainText(box, text);
  box.setDefaultButton(suggested);
  box.exec();
  if (box.clickedButton()) return box.standardButton(box.clickedButton());
  return answers & QMessageBox::Cancel ? QMessageBox::Cancel : QMessageBox::No;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title) {
  ShowBox(parent, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowNotes(QWidget* parent, const QStringList& notes) {
  if (!notes.isEmpty()) ShowMessage(parent, notes.join("\n\n"), QMessageBox::Warning);
}

void AskAboutWaitingChanges(QWidget* parent) {
  // Several changes cut short in one folder are one question.
  std::map<platform::Path, std::vector<platform::WaitingChange>> by_folder;
  for (platform::WaitingChange& change : platform::WaitingChanges()) {
    by_folder[change.Folder()].push_back(std::move(change));
  }
  for (auto& [folder, changes] : by_folder) {
    const QString text =
        "A change to the files in " + platform::PathText(folder) +
        " was cut short, and that folder is no longer there. The change waits for it: once the folder "
        "is back, or a link there leads to it, the next start finishes the change or takes it back.\n\n"
        "Let the change go, and what can be reached of the files that it set aside comes to sight "
        "under their own names.";
    if (AskChoice(parent, text, {"Let It Go", "Wait"}, QMessageBox::Warning) != 0) continue;
    QStringList notes;
    for (platform::WaitingChange& change : changes) notes += change.LetGo();
    ShowNotes(parent, notes);
  }
}

bool Succeeded(QWidget* parent, const Result<void>& result, const QString& text) {
  if (result) return true;
  platform::Warn(text + ": " + result.Failure().message);
  ShowMessage(parent, text + "\n\n" + result.Failure().message,
              text == "Error Retrieving Key" ? QMessageBox::NoIcon : QMessageBox::Warning);
  return false;
}

void ShowRefusal(QWidget* parent, const Result<void>& opened) {
  platform::WarnOnFailure(opened);
  if (platform::IsRefusal(opened)) ShowMessage(parent, opened.Failure().message, QMessageBox::Warning);
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons answers,
                                        QMessageBox::StandardButton suggested, QMessageBox::Icon icon,
                                        const QString& title) {
  return ShowBox(parent, icon, title, text, answers, suggested);
}

Unsaved AskAboutUnsavedText(QWidget* parent, bool may_keep) {
  const QMessageBox::StandardButtons answers =
      QMessageBox::Save | QMessageBox::Discard | (may_keep ? QMessageBox::Cancel : QMessageBox::NoButton);
  switch (AskQuestion(parent, "What you typed is not saved yet. Save it?", answers, QMessageBox::Save)) {
    case QMessageBox::Save: return Unsaved::Save;
    case QMessageBox::Discard: return Unsaved::Discard;
    default: return may_keep ? Unsaved::Keep : Unsaved::Save;
  }
}

bool MayDropTypedText(QWidget* editor, const std::function<void()>& save) {
  const Unsaved answer = AskAboutUnsavedText(editor);
  if (answer == Unsaved::Save) save();
  return answer == Unsaved::Discard;
}

QMessageBox::StandardButton AskBeforeDestroying(QWidget* parent, const QString& text,
                                                QMessageBox::StandardButtons answers, QMessageBox::Icon icon,
                                                const QString& title) {
  const QMessageBox::StandardButton keeping = answers & QMessageBox::No ? QMessageBox::No : QMessageBox::Cancel;
  return ShowBox(parent, icon, title, text, answers, keeping);
}

int AskChoice(QWidget* parent, const QString& text, const QStringList& answers, QMessageBox::Icon icon,
              const QString& title) {
  QMessageBox box(icon, title, {}, QMessageBox::NoButton, parent);
  SetPlainText(box, text);
  std::vector<QPushButton*> buttons;
  for (const QString& answer : answers) buttons.push_back(box.addButton(answer, QMessageBox::ActionRole));
  box.setDefaultButton(buttons.back());
  box.setEscapeButton(buttons.back());
  box.exec();
  const auto chosen = std::ranges::find(buttons, box.clickedButton());
  return chosen == buttons.end() ? int(buttons.size()) - 1 : int(chosen - buttons.begin());
}

std::optional<QString> AskAnswer(QWidget* parent, const Prompt& prompt) {
  QDialog dialog(parent);
  dialog.setWindowTitle(prompt.title);
  // Made inside the dialog, in the order of Tab: a button box that is reparented later leaves a button out.
  QLabel label(&dialog);
  label.setTextFormat(Qt::PlainText);
  ShowBreakable(label, prompt.text);
  label.setWordWrap(true);
  label.setFixedWidth(400);
  QLineEdit answer(prompt.suggestion, &dialog);
  answer.setEchoMode(prompt.masked ? QLineEdit::Password : QLineEdit::Normal);
  answer.setAccessibleName(prompt.text);
  answer.selectAll();
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(&buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(&buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* rows = new QVBoxLayout(&dialog);
  rows->setSizeConstraint(QLayout::SetFixedSize);
  rows->setContentsMargins(20, 20, 20, 20);
  rows->setSpacing(14);
  for (QWidget* row : std::initializer_list<QWidget*>{&label, &answer, &buttons}) rows->addWidget(row);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return answer.text();
}

QString AskText(QWidget* parent, const Prompt& prompt) { return AskAnswer(parent, prompt).value_or(QString()); }

}  // namespace framework
