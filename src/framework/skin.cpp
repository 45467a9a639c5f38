#include "framework/skin.h"

#include "framework/skin_fields.h"

namespace framework {

using platform::NumberedKey;

// A theme may come from anywhere: a link in it leads to a file that is not the theme's to change.
Skin::Skin(const platform::SuitePath& theme_folder, const QString& name)
    : name_(name),
      file_(theme_folder / (name + ".skn"), {.through_link = false}),
      override_(theme_folder / (name + ".ini"), {.through_link = false}) {}

std::optional<QString> Skin::ReadIniValue(const QString& section, const QString& key) const {
  return file_.ReadIniValue(section, key);
}

QString Skin::Text(const QString& section, const QString& key) const {
  return ReadIniValue(section, key).value_or(QString());
}

std::optional<bool> Skin::Switch(const QString& section, const QString& key) const {
  return ParseSwitch(Text(section, key));
}

std::optional<int> Skin::WholeNumber(const QString& section, const QString& key) const {
  return ParseWholeNumber(Text(section, key));
}

std::optional<QRect> Skin::Rectangle(const QString& section, const QString& key) const {
  return Fields(Text(section, key)).Rectangle();
}

Pacing Skin::ReadPacing(const QString& section, Pacing current) const {
  current.Animated = Switch(section, "Animated").value_or(current.Animated);
  if (const auto delay = WholeNumber(section, "AnimDelay")) current.AnimDelay = std::chrono::milliseconds(*delay);
  return current;
}

QStringList Skin::Entries(const QString& section) const {
  QStringList entries = file_.Read()->NumberedValues(section);
  const auto overrides = override_.Read();
  for (qsizetype index = 0; index < entries.size(); ++index) {
    const auto changed = overrides->ReadIniValue(section, NumberedKey(index + 1));
    if (changed && !changed->isEmpty()) entries[index] = *changed;
  }
  return entries;
}

std::optional<QString> Skin::Entry(const QString& section, int number) const {
  const auto changed = override_.ReadIniValue(section, NumberedKey(number));
  return changed && !changed->isEmpty() ? changed : ReadIniValue(section, NumberedKey(number));
}

bool Skin::ReadButtonPasswordFlag(const QString& section, int number) const {
  const auto entry = Entry(section, number);
  return entry && IsProtectedEntry(*entry);
}

bool IsProtectedEntry(const QString& entry) {
  return ParseSwitch(Fields(entry).Text(field::button::kPasswordFlag)).value_or(true);
}

}  // namespace framework
