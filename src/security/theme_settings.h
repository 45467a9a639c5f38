// The theme's global switches, and the choice of theme.
#pragma once

#include "framework/suite.h"

namespace security {

// A value of daverize.skn [GLOBAL]: "Shell: start the bar". Its state is that key of [DEFAULT].
struct GlobalSwitchEntry {
  QString text;

  QString Key() const;
  // Anything but "False" is on.
  bool IsOn(const framework::Skin& skin) const;
  Result<void> Toggle(framework::Skin skin) const;
};

std::vector<GlobalSwitchEntry> ReadGlobalSwitches(const framework::Skin& skin);

// A theme is known by its preview, NAME.bmp in the Themes folder.
QStringList ThemeNames(const framework::Suite& suite);
platform::Path ThemePreview(const framework::Suite& suite, const QString& name);
QString CurrentThemeName(const framework::Suite& suite);
// For the next start of every program. A theme without a folder would leave them all without buttons, and is refused.
Result<void> SaveTheme(framework::Suite& suite, const QString& name);

}  // namespace security
