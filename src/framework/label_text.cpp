#include "framework/label_text.h"

namespace framework {

void ShowLabelText(QLabel& label, const QString& text, Qt::TextElideMode elide) {
  label.setAccessibleDescription(text);
  QString shown = text;
  if (elide != Qt::ElideNone) {
    QStringList lines = text.split('\n');
    for (QString& line : lines) line = label.fontMetrics().elidedText(line, elide, label.width());
    shown = lines.join('\n');
  }
  label.setText(shown);
  // A tool tip guesses at markup.
  label.setToolTip(shown == text ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre));
}

}  // namespace framework
