#include "security/button_settings.h"

namespace security {

using framework::Fields;
using framework::SecurityEntry;
using framework::Skin;
using framework::SpokenWords;
using platform::EqualsIgnoringCase;
using platform::FileChanges;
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

// The steps of one change, which stand only when every one of them succeeds.
Result<void> Together(const std::vector<Skin>& skins, const std::function<Result<void>(FileChanges&)>& steps) {
  FileChanges changes = TRY(FileChanges::Begin(skins.front().OverrideFile().Location().parent_path()));
  return changes.Settle(steps(changes));
}

}  // namespace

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
  return Together(skins_, [&](FileChanges& changes) -> Result<void> {
    for (Skin& skin : skins_) TRY(WriteIn(skin, field, text, changes));
    return {};
  });
}

Result<void> ButtonSettings::ToggleProtection() {
  const bool protect = !IsProtected();
  return Together(skins_, [&](FileChanges& changes) -> Result<void> {
    for (Skin& skin : skins_) {
      if (skin.ReadButtonPasswordFlag(entry_.Section(), entry_.number) == protect) continue;
      TRY(WriteIn(skin, ButtonField::PasswordFlag, protect ? "true" : "false", changes));
    }
    return {};
  });
}

Result<void> ButtonSettings::Reset() {
  return Together(skins_, [this](FileChanges& changes) { return ResetIn(changes); });
}

Result<void> ButtonSettings::Reset(SpokenWords& words) {
  return Together(skins_, [&](FileChanges& changes) -> Result<void> {
    TRY(ResetIn(changes));
    return ResetWordIn(words, changes);
  });
}

Result<void> ButtonSettings::ResetIn(FileChanges& changes) {
  for (Skin& skin : skins_) {
    TRY(skin.OverrideFile().DeleteIniSetting(entry_.Section(), NumberedKey(entry_.number), changes));
  }
  return {};
}

QStringList ButtonSettings::SkinNames() const {
  QStringList names;
  for (const Skin& skin : skins_) names += skin.SkinName();
  return names;
}

QString ButtonSettings::Word(const SpokenWords& words) const { return words.Word(SkinNames(), entry_.number); }

Result<void> ButtonSettings::SetWord(SpokenWords& words, const QString& word) const {
  return Together(skins_,
                  [&](FileChanges& changes) { return words.SetWord(SkinNames(), entry_.number, word, changes); });
}

Result<void> ButtonSettings::ResetWord(SpokenWords& words) const {
  return Together(skins_, [&](FileChanges& changes) { return ResetWordIn(words, changes); });
}

Result<void> ButtonSettings::ResetWordIn(SpokenWords& words, FileChanges& changes) const {
  return words.ResetWord(SkinNames(), entry_.number, changes);
}

Result<void> ButtonSettings::WriteIn(Skin& skin, ButtonField field, const QString& text, FileChanges& changes) const {
  const auto line = LineIn(skin, entry_);
  if (!line) return Error{"The button's line in the skin is incomplete"};
  QStringList changed;
  for (int number = 1; number <= kFieldCount; ++number) {
    changed += number == static_cast<int>(field) ? text : FieldOf(*line, number);
  }
  return skin.OverrideFile().WriteIniValue(entry_.Section(), NumberedKey(entry_.number), changed.join(','), changes);
}

}  // namespace security
