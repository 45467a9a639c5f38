// Tells when a file may have changed, whether it was rewritten in place, replaced or removed.
#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <functional>

#include "platform/base/descriptor.h"
#include "platform/files/path.h"

namespace platform {

class FileWatch {
 public:
  // The file need not exist yet; its name matches in any letter case.
  FileWatch(const Path& file, std::function<void()> changed);

 private:
  void ReadEvents();

  QString name_;
  std::function<void()> changed_;
  Descriptor events_;
  QSocketNotifier notifier_{QSocketNotifier::Read};
  QTimer poll_;
};

}  // namespace platform
