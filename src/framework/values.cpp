#include "framework/values.h"

#include <algorithm>

namespace framework {
namespace {

constexpr int kFarthest = 16000;

int Length(int written, int start, int whole) { return std::clamp(whole + written - start, 0, kFarthest); }

}  // namespace

std::optional<QRect> Fields::Rectangle(int first) const {
  if (Count() < first + 3) return std::nullopt;
  const auto pixels = [&](int offset) { return std::clamp(Number(first + offset), -kFarthest, kFarthest); };
  return QRect(pixels(0), pixels(1), pixels(2), pixels(3));
}

QRect FromFarEdges(QRect written, QSize area) {
  return written.translated(written.x() < 0 ? area.width() : 0, written.y() < 0 ? area.height() : 0);
}

QRect ReachingEdges(QRect written, QSize area, int smallest) {
  if (written.width() < smallest) written.setWidth(Length(written.width(), written.x(), area.width()));
  if (written.height() < smallest) written.setHeight(Length(written.height(), written.y(), area.height()));
  return written;
}

QRect SizedOnScreen(QRect written, QSize screen) {
  if (written.width() == 0) written.setWidth(screen.width());
  if (written.height() == 0) written.setHeight(screen.height());
  return ReachingEdges(written, screen);
}

QString SharpTwinName(const QString& picture) {
  const qsizetype folder_end = std::max(picture.lastIndexOf('\\'), picture.lastIndexOf('/'));
  const qsizetype dot = picture.lastIndexOf('.');
  return QString(picture).insert(dot > folder_end ? dot : picture.size(), u"@2x");
}

}  // namespace framework
