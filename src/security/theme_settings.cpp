#include "security/theme_settings.h"

#include "platform/files/file_io.h"

namespace security {

using framework::Skin;
using framework::Suite;

namespace {

platform::SuitePath ThemesFolder(const Suite& suite) { return suite.ProgramDir() / "Themes"; }

}  // namespace

QString GlobalSwitchEntry::Key() const {
  const QString word = text.section(' ', 0, 0);
  return word.endsWith(':') ? word.chopped(1) : word;
}

bool GlobalSwitchEntry::IsOn(const Skin& skin) const {
  return !platform::EqualsIgnoringCase(skin.Text("DEFAULT", Key()), u"False");
}

Result<void> GlobalSwitchEntry::Toggle(Skin skin) const {
  return skin.File().WriteIniValue("DEFAULT", Key(), IsOn(skin) ? "False" : "True");
}

std::vector<GlobalSwitchEntry> ReadGlobalSwitches(const Skin& skin) {
  std::vector<GlobalSwitchEntry> switches;
  for (const QString& value : skin.File().Read()->NumberedValues("GLOBAL")) switches.push_back({value});
  return switches;
}

QStringList ThemeNames(const Suite& suite) {
  QStringList names;
  for (const auto& file : platform::ListFiles(ThemesFolder(suite).Resolve(), ".bmp").ValueOr({}))
    names += file.name.chopped(4);
  return names;
}

platform::Path ThemePreview(const Suite& suite, const QString& name) {
  return (ThemesFolder(suite) / (name + ".bmp")).Resolve();
}

QString CurrentThemeName(const Suite& suite) {
  return suite.ThemeDir().section('\\', -1, -1, QString::SectionSkipEmpty);
}

Result<void> SaveTheme(Suite& suite, const QString& name) {
  if (name.isEmpty()) return Error{"No theme is chosen"};
  if (!platform::IsFolder((ThemesFolder(suite) / name).Resolve()))
    return Error{"The theme \"" + name + "\" has no folder"};
  return suite.Store().Write("Default", "ThemeDir", "\\Themes\\" + name + '\\');
}

}  // namespace security
