#include "platform/web/engine/page_boxes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {
namespace {

// So many come as they are; the next one offers to stop them.
constexpr int kFreeBoxes = 3;
constexpr int kFreePrints = 2;
// A page's message is read, not scrolled through.
constexpr int kShownLength = 600;
// A longer run without a blank may break anywhere, so that it fits the box.
constexpr int kLongestRun = 40;

QString Shown(const QString& text) {
  const QString shortened = text.size() > kShownLength ? text.left(kShownLength) + "..." : text;
  QString shown;
  int run = 0;
  for (const QChar character : shortened) {
    run = character.isSpace() ? 0 : run + 1;
    shown += character;
    if (run >= kLongestRun && !character.isHighSurrogate()) {
      shown += u'\u200b';
      run = 0;
    }
  }
  return shown;
}

}  // namespace

std::optional<QString> PageBoxes::Ask(Kind kind, const QString& from, const QString& text, const QString& line) {
  if (Stopped()) return std::nullopt;
  if (!page_.isVisible()) {
    if (kind == Kind::Message && !held_) held_ = Message{from, text};
    return std::nullopt;
  }
  const bool may_stop = kind == Kind::Print || ++asked_ > kFreeBoxes;

  QDialog dialog(page_.window());
  dialog.setWindowTitle(from + " says");
  QVBoxLayout layout(&dialog);
  layout.setSizeConstraint(QLayout::SetFixedSize);
  QLabel label(&dialog);
  label.setTextFormat(Qt::PlainText);
  label.setWordWrap(true);
  label.setFixedWidth(400);
  label.setText(kind == Kind::Print ? from + " asks to print the page again." : Shown(text));
  label.setAccessibleName(kind == Kind::Print ? label.text() : text.left(kShownLength));
  layout.addWidget(&label);
  QLineEdit typed(line, &dialog);
  typed.setVisible(kind == Kind::Line);
  typed.setAccessibleName(label.accessibleName());
  if (kind == Kind::Line) layout.addWidget(&typed);
  QCheckBox stop(kind == Kind::Print ? "Let this page ask no more" : "Let this page show no more boxes", &dialog);
  stop.setVisible(may_stop);
  if (may_stop) layout.addWidget(&stop);
  QDialogButtonBox buttons(&dialog);
  QPushButton* yes = buttons.addButton(kind == Kind::Print ? "Print" : "OK", QDialogButtonBox::AcceptRole);
  if (kind != Kind::Message) {
    QPushButton* cancel = buttons.addButton(QDialogButtonBox::Cancel);
    // A page that asks again and again gets no leave from a Return.
    (kind == Kind::Print ? cancel : yes)->setDefault(true);
  }
  layout.addWidget(&buttons);
  QObject::connect(&buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(&buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (kind == Kind::Line) typed.setFocus();

  up_is_script_ = kind != Kind::Print;
  if (kind == Kind::Message) up_message_ = Message{from, text};
  HoldWhileOpen(dialog);
  up_is_script_ = false;
  up_message_.reset();
  if (stop.isChecked()) stopped_ = true;
  if (dialog.result() != QDialog::Accepted || closed_) return std::nullopt;
  return typed.text();
}

bool PageBoxes::MayPrint(const QString& from) {
  if (Stopped()) return false;
  if (++print_asked_ <= kFreePrints) return true;
  return Ask(Kind::Print, from, {}).has_value();
}

// Not modal: that would keep the window's Close from the user too. The page's script waits meanwhile, and the page
// goes only once this has returned (see Close).
void PageBoxes::HoldWhileOpen(QDialog& dialog) {
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  up_ = &dialog;
  dialog.setWindowModality(Qt::NonModal);
  FollowPage();
  loop.exec();
  up_ = nullptr;
}

void PageBoxes::FollowPage() {
  const bool shown = page_.isVisible();
  if (up_ && !shown && up_is_script_) {
    // Answered now, for the engine would keep the other pages waiting; a message comes again with its page.
    if (up_message_ && !held_) held_ = up_message_;
    up_->reject();
  } else if (up_ && up_->isVisible() != shown) {
    up_->setVisible(shown);
    if (shown) up_->activateWindow();
  }
  // Once the page is drawn.
  if (shown && held_ && !up_) QTimer::singleShot(0, &page_, [this] { ShowHeldMessage(); });
}

void PageBoxes::ShowHeldMessage() {
  if (!held_ || up_ || !page_.isVisible()) return;
  const Message message = *std::exchange(held_, std::nullopt);
  Ask(Kind::Message, message.from, message.text);
}

void PageBoxes::Close() {
  closed_ = true;
  held_.reset();
  if (up_) up_->reject();
}

}  // namespace platform
