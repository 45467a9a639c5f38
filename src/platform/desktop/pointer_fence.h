// Tells when the pointer is inside a region of the screen, over whichever program's window. The region is covered by
// unseen windows, so it takes no clicks while the fence stands: whoever is told should take it down.
#pragma once

#include <QObject>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class X11Listener;

class PointerFence : private QObject {
 public:
  // `entered` is called from the event loop, also for a pointer that is there already.
  PointerFence(const QRegion& region, std::function<void()> entered);
  ~PointerFence() override;

 private:
  std::vector<quint32> windows_;
  std::unique_ptr<X11Listener> x11_;
};

}  // namespace platform
