// The per-user settings through which the suite's programs meet: settings.ini, private to the user.
#pragma once

#include <initializer_list>

#include "platform/files/ini_file.h"

namespace platform {

class SettingsStore {
 public:
  struct Setting {
    QString section;
    QString name;
    QString text;
  };

  explicit SettingsStore(const Path& folder);

  Path Location() const { return file_.Location(); }
  QString Read(const QString& section, const QString& name, const QString& fallback = {}) const;
  // For a value that must not pass for empty when the store cannot be read: that is a failure. A missing one is "".
  Result<QString> ReadStrictly(const QString& section, const QString& name) const;
  Result<void> Write(const QString& section, const QString& name, const QString& text);
  // Readers see all of them or none.
  Result<void> Write(std::initializer_list<Setting> settings);
  // Writes only while the value is still `expected`, so that what another program wrote meanwhile is not lost.
  Result<void> Replace(const Setting& setting, const QString& expected);
  Result<void> Delete(const QString& section, const QString& name);

 private:
  IniFile file_;
};

}  // namespace platform
