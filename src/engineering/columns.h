// Text in two columns of equal width, for a box with a fixed-pitch font.
#pragma once

#include <QString>

namespace engineering {

// Exactly `width` characters: a text too long loses its end when left-aligned, and its start otherwise.
QString PadColumn(const QString& text, qsizetype width, bool left_aligned = true);

struct Columns {
  int width;

  static Columns Fitting(int box_width, int blank_width);
  QString Line(const QString& label, const QString& value, bool left_aligned = true) const;
};

}  // namespace engineering
