// Icons of the desktop's icon theme. A bare desktop names no theme, so one stands in.
#pragma once

#include <QIcon>

namespace platform {

// The first of these that exists, each an icon's name or a picture's full path; null when none does.
QIcon DesktopIcon(const QStringList& names);

// Of an icon's sizes, the best is the smallest that has the wanted width, or else the largest.
inline bool SuitsBetter(const QImage& candidate, const QImage& best, int width) {
  if (best.width() < width) return candidate.width() > best.width();
  return candidate.width() >= width && candidate.width() < best.width();
}

}  // namespace platform
