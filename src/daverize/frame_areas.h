// The two holes of the desktop frame, in the frame's own pixels.
#pragma once

#include <QRegion>

#include "framework/skin.h"

namespace daverize {

struct FrameAreas {
  QRect windows;  // what maximised windows fill
  QRect desktop;  // where the suite's programs stand

  // Nothing when the skin has no `windows` value.
  static std::optional<FrameAreas> Read(const framework::Skin& skin, QSize frame);

  // Where two different areas overlap, the frame shows again.
  QRegion Shape(QSize frame) const;
};

}  // namespace daverize
