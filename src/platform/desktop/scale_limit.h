// Keeps a magnification from leaving the screen too few of the toolkit's pixels for the suite's screens.
#pragma once

#include <QByteArray>
#include <QSize>

namespace platform {

// Made before the toolkit starts, it lowers QT_SCALE_FACTOR to the largest that leaves the screen at least `smallest`
// logical pixels, and never below 1. Restore() puts the variable back once the toolkit has read it, so that the
// programs started later see what the user set.
class ScaleLimit {
 public:
  explicit ScaleLimit(QSize smallest);

  void Restore() const;

 private:
  QByteArray asked_;
  bool lowered_ = false;
};

}  // namespace platform
