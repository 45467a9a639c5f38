#include "platform/system/termination.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <csignal>

namespace platform {
namespace {

int SignalCounter() {
  static const int descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return descriptor;
}

void CountSignal(int) {
  const int saved = errno;
  eventfd_write(SignalCounter(), 1);
  errno = saved;
}

void HandleSignals(void (*handler)(int)) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) (void)std::signal(number, handler);
}

}  // namespace

TerminationWatch::TerminationWatch(std::function<void()> requested)
    : notifier_(SignalCounter(), QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [requested = std::move(requested)] {
    if (eventfd_t count; eventfd_read(SignalCounter(), &count) == 0) requested();
  });
  HandleSignals(CountSignal);
}

TerminationWatch::~TerminationWatch() { HandleSignals(SIG_DFL); }

}  // namespace platform
