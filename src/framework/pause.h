// Waiting while the window keeps painting. Events are handled meanwhile, so the caller must keep commands out; the
// dispatcher does that for everything it runs.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <future>

namespace framework {

// False when it was cut short because the program is ending.
bool Pause(std::chrono::milliseconds duration);

// Runs `work` on another thread and returns its result. It is waited for even when the program is ending.
template <typename Work>
auto RunInBackground(Work work) {
  std::atomic<bool> done = false;
  auto result = std::async(std::launch::async, [&, events = QAbstractEventDispatcher::instance()] {
    const auto wake = qScopeGuard([&] {
      done = true;
      events->wakeUp();
    });
    return work();
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return result.get();
}

}  // namespace framework
