#include "framework/look.h"

#include <QLabel>

#include "framework/skin_fields.h"

namespace framework {
namespace {

constexpr QColor kSelection(36, 104, 96);
constexpr double kLargestFont = 400;

}  // namespace

std::optional<QColor> ColourOf(const Fields& fields, int first) {
  const auto part = [&](int offset) { return std::min(fields.Number(first + offset), 255); };
  if (fields.Count() < first + 2 || part(0) < 0 || part(1) < 0 || part(2) < 0) return std::nullopt;
  return QColor(part(0), part(1), part(2));
}

std::optional<QColor> ReadColour(const Skin& skin, const QString& section, const QString& key) {
  return ColourOf(Fields(skin.Text(section, key)));
}

Result<Look> Look::FromFields(const Fields& fields, int first, int count) {
  if (fields.Count() < first + count - 1) return Error{"too few fields"};
  using namespace field::look;
  const auto back = ColourOf(fields, first + kBack);
  const auto fore = count >= kColours ? ColourOf(fields, first + kFore) : std::nullopt;
  if (!back || (count >= kColours && !fore)) return Error{"a colour cannot be read"};
  if (count < kWhole) return Look{*back, fore};
  return Look{*back, fore, fields.Text(first + kFontName), fields.Number(first + kFontSize)};
}

void Look::ApplyTo(QWidget& control) const {
  control.setPalette(PaletteOf(back, fore.value_or(control.palette().color(QPalette::Text))));
  control.setAutoFillBackground(true);
  QFont font = control.font();
  if (font_name && !font_name->isEmpty()) font.setFamily(*font_name);
  if (font_size && *font_size > 0) font.setPointSizeF(std::min(*font_size, kLargestFont));
  control.setFont(font);
  if (auto* label = qobject_cast<QLabel*>(&control)) label->setTextFormat(Qt::PlainText);
}

QPalette PaletteOf(const QColor& back, const QColor& fore) {
  const QColor raised = Blend(back, fore, 0.1);
  const QColor line = Blend(back, fore, 0.18);
  const QColor faint = Blend(back, fore, 0.5);
  QPalette palette;
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Shadow}) palette.setColor(role, back);
  for (const auto role : {QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase})
    palette.setColor(role, raised);
  for (const auto role : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark})
    palette.setColor(role, line);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
    palette.setColor(role, fore);
    palette.setColor(QPalette::Disabled, role, faint);
  }
  palette.setColor(QPalette::PlaceholderText, faint);
  palette.setColor(QPalette::Highlight, kSelection);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

QColor Blend(const QColor& from, const QColor& to, qreal share) {
  const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
  return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

void SetBackColour(QWidget& form, const QColor& colour) {
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, colour);
  form.setPalette(palette);
}

}  // namespace framework
