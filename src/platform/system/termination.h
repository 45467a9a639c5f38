// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so that a program can leave in order.
#pragma once

#include <QSocketNotifier>
#include <functional>

namespace platform {

class TerminationWatch {
 public:
  explicit TerminationWatch(std::function<void()> requested);
  ~TerminationWatch();

 private:
  QSocketNotifier notifier_;
};

}  // namespace platform
