// A skin file of the theme, NAME.skn, with the override file NAME.ini that the settings program writes beside it.
// Every read sees the files as they are now.
#pragma once

#include <chrono>

#include "framework/values.h"
#include "platform/files/ini_file.h"

namespace framework {

// Whether a layout is built and removed element by element, and how slowly.
struct Pacing {
  bool Animated = false;
  std::chrono::milliseconds AnimDelay{0};
};

class Skin {
 public:
  Skin(const platform::SuitePath& theme_folder, const QString& name);

  const QString& SkinName() const { return name_; }
  platform::IniFile& File() { return file_; }
  const platform::IniFile& File() const { return file_; }
  platform::IniFile& OverrideFile() { return override_; }
  const platform::IniFile& OverrideFile() const { return override_; }

  // Named keys come from the skin alone.
  std::optional<QString> ReadIniValue(const QString& section, const QString& key) const;
  // "" when missing.
  QString Text(const QString& section, const QString& key) const;
  std::optional<bool> Switch(const QString& section, const QString& key) const;
  std::optional<int> WholeNumber(const QString& section, const QString& key) const;
  std::optional<QRect> Rectangle(const QString& section, const QString& key) const;
  // `Animated` and `AnimDelay`; a missing key keeps the value in `current`.
  Pacing ReadPacing(const QString& section, Pacing current = {}) const;

  // The numbered entries up to the first that the skin lacks. An override that is not empty replaces a value.
  QStringList Entries(const QString& section) const;
  std::optional<QString> Entry(const QString& section, int number) const;
  bool ReadButtonPasswordFlag(const QString& section, int number) const;

 private:
  QString name_;
  platform::IniFile file_;
  platform::IniFile override_;
};

// The password flag of a button entry. A flag that cannot be read protects the button.
bool IsProtectedEntry(const QString& entry);

}  // namespace framework
