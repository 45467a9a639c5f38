#include "platform/settings/settings_store.h"

namespace platform {

SettingsStore::SettingsStore(const Path& folder) : file_(folder / "settings.ini", {.mode = 0600, .locked = true}) {}

QString SettingsStore::Read(const QString& section, const QString& name, const QString& fallback) const {
  return file_.Read()->Value(section, name).value_or(fallback);
}

Result<QString> SettingsStore::ReadStrictly(const QString& section, const QString& name) const {
  return TRY(file_.Load())->Value(section, name).value_or(QString());
}

Result<void> SettingsStore::Write(const QString& section, const QString& name, const QString& text) {
  return file_.WriteIniValue(section, name, text);
}

Result<void> SettingsStore::Write(std::initializer_list<Setting> settings) {
  return file_.Edit([&](IniDocument& document) -> Result<void> {
    for (const auto& [section, name, text] : settings) TRY(document.Set(section, name, text));
    return {};
  });
}

Result<void> SettingsStore::Replace(const Setting& setting, const QString& expected) {
  return file_.Edit([&](IniDocument& document) -> Result<void> {
    if (document.Value(setting.section, setting.name) != expected) return {};
    return document.Set(setting.section, setting.name, setting.text);
  });
}

Result<void> SettingsStore::Delete(const QString& section, const QString& name) {
  if (section.isEmpty()) return Error{"A setting to delete needs a section"};
  return file_.DeleteIniSetting(section, name);
}

}  // namespace platform
