#include "framework/theme_buttons.h"

#include <map>

#include "platform/files/file_io.h"

namespace framework {

using platform::EqualsIgnoringCase;
using platform::NumberedKey;

namespace {

// The skin's name without the screen width at its end: "Tavlo" of "Tavlo1920".
QString ProgramWord(const QString& skin_name) {
  qsizetype end = skin_name.size();
  while (end > 0 && skin_name[end - 1] >= '0' && skin_name[end - 1] <= '9') --end;
  return end == 0 ? skin_name : skin_name.left(end);
}

}  // namespace

Result<std::vector<Skin>> ThemeSkins(const Suite& suite) {
  std::vector<Skin> skins;
  for (const auto& file : TRY(platform::ListFiles(suite.ThemeFolder().Resolve(), ".skn"))) {
    skins.emplace_back(suite.ThemeFolder(), file.name.chopped(4));
  }
  return skins;
}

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

const Skin* SkinOnScreen(const ProgramSkins& program, int screen_width) {
  if (program.skins.size() == 1) return &program.skins.front();
  for (const Skin& skin : program.skins) {
    if (EqualsIgnoringCase(skin.SkinName(), program.header + QString::number(screen_width)) &&
        skin.ReadIniValue("DEFAULT", "BackGround")) {
      return &skin;
    }
  }
  const Skin& own = program.skins.front();
  return EqualsIgnoringCase(own.SkinName(), program.header) ? &own : nullptr;
}

std::vector<SecurityEntry> ReadSecurityEntries(const Skin& skin) {
  std::vector<SecurityEntry> entries;
  for (const QString& value : skin.File().Read()->NumberedValues("SECURITY")) {
    const int number = value.left(2).toInt();
    if (number > 0 && NumberedKey(number) == value.left(2)) entries.push_back({number, value.mid(3)});
  }
  return entries;
}

SpokenWords::SpokenWords(const platform::SuitePath& theme_folder)
    : own_(theme_folder / "vocara.ini", {.through_link = false}),
      master_(theme_folder / "vocara.master", {.through_link = false}) {}

QString SpokenWords::Word(const QString& skin_name, int number) const { return Word(QStringList{skin_name}, number); }

QString SpokenWords::Word(const QStringList& skin_names, int number) const {
  for (const platform::IniFile* file : {&own_, &master_}) {
    for (const QString& name : skin_names) {
      QString word = file->ReadIniValue(name, NumberedKey(number)).value_or(QString());
      if (!word.isEmpty()) return word;
    }
  }
  return {};
}

Result<void> SpokenWords::SetWord(const QStringList& skin_names, int number, const QString& word,
                                  platform::FileChanges& changes) {
  return own_.Edit(
      [&](platform::IniDocument& document) -> Result<void> {
        for (const QString& name : skin_names) TRY(document.Set(name.toUpper(), NumberedKey(number), word));
        return {};
      },
      changes);
}

Result<void> SpokenWords::ResetWord(const QStringList& skin_names, int number, platform::FileChanges& changes) {
  return own_.Edit(
      [&](platform::IniDocument& document) -> Result<void> {
        for (const QString& name : skin_names) document.RemoveKey(name, NumberedKey(number));
        return {};
      },
      changes);
}

}  // namespace framework
