#include "framework/label_text.h"

namespace framework {

void ShowLabelText(QLabel& label, const QString& text, Qt::TextElideMode elide) {
  label.setAccessibleDescription(text);
  if (elide == Qt::ElideNone) return label.setText(text);
  QStringList lines = text.split('\n');
  for (QString& line : lines) line = label.fontMetrics().elidedText(line, elide, label.width());
  label.setText(lines.join('\n'));
}

}  // namespace framework
