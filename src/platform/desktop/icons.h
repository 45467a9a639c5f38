// Icons of the desktop's icon theme. A bare desktop names no theme, so one stands in.
#pragma once

#include <QIcon>

namespace platform {

// The first of these that exists, each an icon's name or a picture's full path; null when none does.
QIcon DesktopIcon(const QStringList& names);

}  // namespace platform
