#include "browser/address_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace browser {

AddressBox::AddressBox(QWidget* form) : QComboBox(form) {
  setEditable(true);
  setInsertPolicy(NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(16);
  setFocusPolicy(Qt::StrongFocus);
  lineEdit()->setPlaceholderText("Type an address, or words to search the web for");
  // Otherwise merely leaving the box would choose the line that equals its text.
  disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void AddressBox::SetList(const QStringList& addresses) {
  // Changing the list rewrites the text, so the box is put back as it was.
  const QString text = currentText();
  const bool typing = IsBeingTyped();
  const int cursor = lineEdit()->cursorPosition();
  clear();
  addItems(addresses);
  setCurrentIndex(-1);
  SetAddress(text);
  if (!typing) return;
  lineEdit()->setCursorPosition(cursor);
  lineEdit()->setModified(true);
}

void AddressBox::SetAddress(const QString& address) {
  lineEdit()->setText(address);
  // Of a long address it is the start that tells whose page this is.
  lineEdit()->setCursorPosition(0);
  if (hasFocus()) lineEdit()->selectAll();
}

void AddressBox::FollowAddress(const QString& address) {
  if (!IsBeingTyped() && address != currentText()) SetAddress(address);
}

void AddressBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: lineEdit()->setModified(false); return Q_EMIT Entered(currentText());
    // Stepping through the closed list would open every address on the way.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return showPopup();
    default: QComboBox::keyPressEvent(event);
  }
}

void AddressBox::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  // After the click that brought the focus has set the caret.
  if (event->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, lineEdit(), &QLineEdit::selectAll);
}

void AddressBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool AddressBox::IsBeingTyped() const { return hasFocus() && lineEdit()->isModified(); }

}  // namespace browser
