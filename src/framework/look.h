// The colours and font that a skin gives to a control.
#pragma once

#include <QColor>
#include <QWidget>

#include "framework/skin.h"
#include "framework/skin_fields.h"

namespace framework {

// Three fields red, green, blue; a part above 255 counts as 255.
std::optional<QColor> ColourOf(const Fields& fields, int first = 1);
std::optional<QColor> ReadColour(const Skin& skin, const QString& section, const QString& key);

struct Look {
  QColor back;
  std::optional<QColor> fore;
  std::optional<QString> font_name;
  std::optional<double> font_size;

  // Back colour, text colour, font name and a whole font size, of which the first `count` fields must be there: one of
  // the counts of field::look.
  static Result<Look> FromFields(const Fields& fields, int first, int count = field::look::kWhole);

  // A label is also set to show its text as it is, never as markup.
  void ApplyTo(QWidget& control) const;
};

// A palette in which everything that a control draws follows from these two colours.
QPalette PaletteOf(const QColor& back, const QColor& fore);
// `share` of the way from one colour to the other.
QColor Blend(const QColor& from, const QColor& to, qreal share);

void SetBackColour(QWidget& form, const QColor& colour);

}  // namespace framework
