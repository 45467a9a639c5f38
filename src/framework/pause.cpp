#include "framework/pause.h"

#include <QEventLoop>
#include <QTimer>

namespace framework {

bool Pause(std::chrono::milliseconds duration) {
  constexpr int kElapsed = 1;
  QEventLoop loop;
  QTimer::singleShot(std::max(duration, {}), Qt::PreciseTimer, &loop, [&] { loop.exit(kElapsed); });
  return loop.exec() == kElapsed;
}

}  // namespace framework
