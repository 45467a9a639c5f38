#include "security/button_settings.h"

#include <map>

namespace security {

using framework::Fields;
using framework::SecurityEntry;
using framework::Skin;
using framework::SpokenWords;
using platform::EqualsIgnoringCase;
using platform::NumberedKey;

namespace {

constexpr int kFieldCount = static_cast<int>(ButtonField::Command);

QString FieldOf(const Fields& line, int number) {
  return number == kFieldCount ? line.Rest(number) : line.Text(number);
}

std::optional<Fields> LineIn(const Skin& skin, const SecurityEntry& entry) {
  Fields line(skin.Entry(entry.Section(), entry.number).value_or(QString()));
  if (entry.Section().isEmpty() || line.Count() < kFieldCount) return std::nullopt;
  return line;
}

// The skin's name without the screen width at its end: "Tavlo" of "Tavlo1920".
QString ProgramWord(const QString& skin_name) {
  qsizetype end = skin_name.size();
  while (end > 0 && skin_name[end - 1] >= '0' && skin_name[end - 1] <= '9') --end;
  return end == 0 ? skin_name : skin_name.left(end);
}

// Every change is tried, so that a failure at one width leaves the others as asked.
template <typename Items, typename Change>
Result<void> ChangeEach(Items& items, const Change& change) {
  Result<void> result;
  for (auto& item : items) {
    Result<void> changed = change(item);
    if (result && !changed) result = std::move(changed);
  }
  return result;
}

}  // namespace

std::vector<ProgramSkins> GroupByProgram(std::vector<Skin> skins) {
  std::vector<ProgramSkins> programs;
  std::map<QString, size_t> by_word;
  for (Skin& skin : skins) {
    const QString word = ProgramWord(skin.SkinName());
    const auto [found, added] = by_word.try_emplace(word.toCaseFolded(), programs.size());
    if (added) programs.emplace_back();
    std::vector<Skin>& group = programs[found->second].skins;
    const bool own = EqualsIgnoringCase(skin.SkinName(), word);
    group.insert(own ? group.begin() : group.end(), std::move(skin));
  }
  for (ProgramSkins& program : programs) {
    const QString& first = program.skins.front().SkinName();
    program.header = (program.skins.size() == 1 ? first : ProgramWord(first)).toUpper();
  }
  return programs;
}

std::vector<ButtonSettings> ButtonSettings::Of(const ProgramSkins& program) {
  std::vector<ButtonSettings> buttons;
  // Every button keeps a copy of its skins. Read once before, the copies share what was found, above all that an
  // override file is missing, which each would otherwise find out by reading the theme's folder.
  for (const Skin& skin : program.skins) skin.Entry("SECURITY", 1);
  for (const Skin& listing : program.skins) {
    for (const SecurityEntry& entry : framework::ReadSecurityEntries(listing)) {
      const auto same = [&](const ButtonSettings& button) {
        return button.entry_.number == entry.number && EqualsIgnoringCase(button.entry_.Section(), entry.Section());
      };
      if (!entry.text.contains(' ') || std::ranges::any_of(buttons, same)) continue;
      ButtonSettings button(program.header, entry);
      for (const Skin& skin : program.skins) {
        if (LineIn(skin, entry)) button.skins_.push_back(skin);
      }
      if (!button.skins_.empty()) buttons.push_back(std::move(button));
    }
  }
  return buttons;
}

QString ButtonSettings::Read(ButtonField field) const {
  const auto line = LineIn(skins_.front(), entry_);
  return line ? FieldOf(*line, static_cast<int>(field)) : QString();
}

bool ButtonSettings::IsProtected() const {
  return std::ranges::all_of(
      skins_, [this](const Skin& skin) { return skin.ReadButtonPasswordFlag(entry_.Section(), entry_.number); });
}

Result<void> ButtonSettings::Write(ButtonField field, const QString& text) {
  if (field != ButtonField::Command && text.contains(',')) return Error{"The name of a sound cannot hold a comma"};
  return ChangeEach(skins_, [&](Skin& skin) { return WriteIn(skin, field, text); });
}

Result<void> ButtonSettings::ToggleProtection() {
  const bool protect = !IsProtected();
  return ChangeEach(skins_, [&](Skin& skin) -> Result<void> {
    if (skin.ReadButtonPasswordFlag(entry_.Section(), entry_.number) == protect) return {};
    return WriteIn(skin, ButtonField::PasswordFlag, protect ? "true" : "false");
  });
}

Result<void> ButtonSettings::Reset() {
  return ChangeEach(skins_, [this](Skin& skin) {
    return skin.OverrideFile().DeleteIniSetting(entry_.Section(), NumberedKey(entry_.number));
  });
}

QString ButtonSettings::Word(const SpokenWords& words) const {
  QStringList names;
  for (const Skin& skin : skins_) names += skin.SkinName();
  return words.Word(names, entry_.number);
}

Result<void> ButtonSettings::SetWord(SpokenWords& words, const QString& word) const {
  return ChangeEach(skins_, [&](const Skin& skin) { return words.SetWord(skin.SkinName(), entry_.number, word); });
}

Result<void> ButtonSettings::ResetWord(SpokenWords& words) const {
  return ChangeEach(skins_, [&](const Skin& skin) { return words.ResetWord(skin.SkinName(), entry_.number); });
}

Result<void> ButtonSettings::WriteIn(Skin& skin, ButtonField field, const QString& text) const {
  const auto line = LineIn(skin, entry_);
  if (!line) return Error{"The button's line in the skin is incomplete"};
  QStringList changed;
  for (int number = 1; number <= kFieldCount; ++number) {
    changed += number == static_cast<int>(field) ? text : FieldOf(*line, number);
  }
  return skin.OverrideFile().WriteIniValue(entry_.Section(), NumberedKey(entry_.number), changed.join(','));
}

}  // namespace security
