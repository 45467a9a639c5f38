#include "engineering/columns.h"

namespace engineering {

QString PadColumn(const QString& text, qsizetype width, bool left_aligned) {
  return left_aligned ? text.leftJustified(width, ' ', true) : text.rightJustified(width).right(width);
}

Columns Columns::Fitting(int box_width, int blank_width) {
  return {std::max((box_width / std::max(blank_width, 1) - 4) / 2, 0)};
}

QString Columns::Line(const QString& label, const QString& value, bool left_aligned) const {
  return PadColumn(label, width) + ' ' + PadColumn(value, width, left_aligned);
}

}  // namespace engineering
