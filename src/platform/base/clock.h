// The source of the local date and time. Code takes a Clock so that a test can hand it another.
#pragma once

#include <QDateTime>
#include <functional>

namespace platform {

using Clock = std::function<QDateTime()>;

inline Clock SystemClock() {
  return [] { return QDateTime::currentDateTime(); };
}

}  // namespace platform
