#include "platform/system/wall_timer.h"

#include <sys/timerfd.h>

namespace platform {

WallTimer::WallTimer(std::function<void()> due)
    : timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)),
      notifier_(timer_.Number(), QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this, due = std::move(due)] {
    uint64_t expiries = 0;
    if (read(timer_.Number(), &expiries, sizeof expiries) > 0 || errno == ECANCELED) due();
  });
}

void WallTimer::Start(std::chrono::milliseconds wait) {
  const std::chrono::nanoseconds end = (std::chrono::system_clock::now() + wait).time_since_epoch();
  const itimerspec time{.it_value = {end.count() / std::nano::den, end.count() % std::nano::den}};
  timerfd_settime(timer_.Number(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &time, nullptr);
}

}  // namespace platform
