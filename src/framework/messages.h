// The plain modal boxes, which no skin describes. Their text is never taken for markup.
#pragma once

#include <QMessageBox>
#include <optional>

#include "framework/suite.h"

namespace framework {

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::Information,
                 const QString& title = kSuiteName);

// Shows `text`, which says in words what failed, with the reason below it when the result is a failure. True when it is
// not. A failure to read a settings file, "Error Retrieving Key", comes without an icon, any other with a warning.
bool Succeeded(QWidget* parent, const Result<void>& result, const QString& text);

// What tidying after a change cut short found for the user to know, all in one box; nothing where there is none.
void ShowNotes(QWidget* parent, const QStringList& notes);

// A change cut short whose folder is no longer where it was waits for it: each start of a window says which folder,
// until the folder is back or the user lets the change go, and then where what it set aside is.
void AskAboutWaitingChanges(QWidget* parent);

// What the opener refused is shown, for the user asked to open something and would otherwise see nothing happen. Any
// other failure of opening is only written to standard error.
void ShowRefusal(QWidget* parent, const Result<void>& opened);

// Closing the box answers Cancel, or No where there is no Cancel. A question has no icon unless it is given one.
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons answers = QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::StandardButton suggested = QMessageBox::NoButton,
                                        QMessageBox::Icon icon = QMessageBox::NoIcon,
                                        const QString& title = kSuiteName);

enum class Unsaved { Save, Discard, Keep };
// "What you typed is not saved yet. Save it?", which every editor asks before a way out would drop what was typed.
// Without `may_keep` the window goes whatever the answer, so there is no Cancel, and closing the box saves.
Unsaved AskAboutUnsavedText(QWidget* parent, bool may_keep = true);
// Asks so for a way out of an editor that the user may still cancel. True when the editor may close, because what was
// typed is to be dropped; Save runs `save`, which closes the editor itself once the text is safe.
bool MayDropTypedText(QWidget* editor, const std::function<void()>& save);

// A question before something is removed or replaced for good: No, or Cancel where there is no No, is the default, so
// that Return keeps the data and only a deliberate Yes (or OK) destroys it.
QMessageBox::StandardButton AskBeforeDestroying(QWidget* parent, const QString& text,
                                                QMessageBox::StandardButtons answers = QMessageBox::Yes |
                                                                                       QMessageBox::No,
                                                QMessageBox::Icon icon = QMessageBox::NoIcon,
                                                const QString& title = kSuiteName);

// One button for each answer, in that order; the last is also what closing the box answers. Returns its index.
int AskChoice(QWidget* parent, const QString& text, const QStringList& answers,
              QMessageBox::Icon icon = QMessageBox::Question, const QString& title = kSuiteName);

struct Prompt {
  QString text;
  QString suggestion;
  bool masked = false;
  QString title = kSuiteName;
};

// The text as typed, perhaps empty; nothing when cancelled.
std::optional<QString> AskAnswer(QWidget* parent, const Prompt& prompt);
// "" when cancelled.
QString AskText(QWidget* parent, const Prompt& prompt);

}  // namespace framework
