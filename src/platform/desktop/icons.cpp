#include "platform/desktop/icons.h"

#include <QFileInfo>

namespace platform {

QIcon DesktopIcon(const QStringList& names) {
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName("Adwaita");
  for (const QString& name : names) {
    if (name.startsWith('/') && QFileInfo(name).isFile()) return QIcon(name);
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  }
  return {};
}

}  // namespace platform
