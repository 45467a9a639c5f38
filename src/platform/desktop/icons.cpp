#include "platform/desktop/icons.h"

#include <QFileInfo>

namespace platform {

QIcon DesktopIcon(const QStringList& names) {
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName("Adwaita");
  for (const QString& name : names) {
    // The toolkit takes any name with a slash for a file, and would wait for ever on a pipe of that name.
    if (name.contains('/')) {
      if (name.startsWith('/') && QFileInfo(name).isFile()) return QIcon(name);
    } else if (QIcon::hasThemeIcon(name)) {
      return QIcon::fromTheme(name);
    }
  }
  return {};
}

}  // namespace platform
