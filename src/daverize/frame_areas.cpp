#include "daverize/frame_areas.h"

namespace daverize {

std::optional<FrameAreas> FrameAreas::Read(const framework::Skin& skin, QSize frame) {
  const auto windows = skin.Rectangle("DEFAULT", "windows");
  if (!windows) return std::nullopt;
  const QRect desktop = skin.Rectangle("DEFAULT", "desktop").value_or(*windows);
  return FrameAreas{framework::ReachingEdges(*windows, frame), framework::ReachingEdges(desktop, frame)};
}

QRegion FrameAreas::Shape(QSize frame) const {
  const QRegion holes = windows == desktop ? QRegion(windows) : QRegion(windows) ^ desktop;
  const QRegion shape = QRegion(QRect({}, frame)) - holes;
  // An empty mask would mean no mask at all.
  return shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape;
}

}  // namespace daverize
