#include "security/button_settings.h"

namespace security {

using framework::Fields;
using platform::NumberedKey;

namespace {

constexpr int kFieldCount = static_cast<int>(ButtonField::Command);

QString FieldOf(const Fields& line, int number) {
  return number == kFieldCount ? line.Rest(number) : line.Text(number);
}

}  // namespace

std::vector<ButtonSettings> ButtonSettings::Of(const framework::Skin& skin) {
  std::vector<ButtonSettings> buttons;
  // Every button keeps a copy of the skin. Read once before, the copies share what was found, above all that the
  // override file is missing, which each would otherwise find out by reading the theme's folder.
  skin.Entry("SECURITY", 1);
  for (const auto& entry : framework::ReadSecurityEntries(skin)) {
    ButtonSettings button(skin, entry);
    if (entry.text.contains(' ') && button.Line()) buttons.push_back(std::move(button));
  }
  return buttons;
}

QString ButtonSettings::Read(ButtonField field) const {
  const auto line = Line();
  return line ? FieldOf(*line, static_cast<int>(field)) : QString();
}

Result<void> ButtonSettings::Write(ButtonField field, const QString& text) {
  if (field != ButtonField::Command && text.contains(',')) return Error{"The name of a sound cannot hold a comma"};
  const Fields line = TRY(Line());
  QStringList changed;
  for (int number = 1; number <= kFieldCount; ++number) {
    changed += number == static_cast<int>(field) ? text : FieldOf(line, number);
  }
  return skin_.OverrideFile().WriteIniValue(entry_.Section(), NumberedKey(entry_.number), changed.join(','));
}

Result<void> ButtonSettings::Reset() {
  return skin_.OverrideFile().DeleteIniSetting(entry_.Section(), NumberedKey(entry_.number));
}

Result<Fields> ButtonSettings::Line() const {
  Fields line(skin_.Entry(entry_.Section(), entry_.number).value_or(QString()));
  if (entry_.Section().isEmpty() || line.Count() < kFieldCount)
    return Error{"The button's line in the skin is incomplete"};
  return line;
}

}  // namespace security
