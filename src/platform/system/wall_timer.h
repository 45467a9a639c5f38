// A single-shot timer on the wall clock. Unlike QTimer it counts the time that the computer sleeps.
#pragma once

#include <QSocketNotifier>
#include <chrono>
#include <functional>

#include "platform/base/descriptor.h"

namespace platform {

class WallTimer {
 public:
  // Also called, early, when the clock is set.
  explicit WallTimer(std::function<void()> due);

  void Start(std::chrono::milliseconds wait);

 private:
  Descriptor timer_;
  QSocketNotifier notifier_;
};

}  // namespace platform
