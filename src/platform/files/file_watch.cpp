#include "platform/files/file_watch.h"

#include <sys/inotify.h>

#include "platform/base/text.h"

namespace platform {

FileWatch::FileWatch(const Path& file, std::function<void()> changed)
    : name_(PathText(file.filename())), changed_(std::move(changed)), events_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // Polling stands in when the user's watches have run out, or the folder is gone.
  poll_.setInterval(500);
  poll_.callOnTimeout(changed_);
  constexpr uint32_t kChanges = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_MOVE_SELF;
  if (!events_ || inotify_add_watch(events_.Number(), file.parent_path().c_str(), kChanges) < 0) {
    poll_.start();
    return;
  }
  notifier_.setSocket(events_.Number());
  notifier_.setEnabled(true);
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { ReadEvents(); });
}

void FileWatch::ReadEvents() {
  alignas(inotify_event) char buffer[4096];
  bool concerned = false;
  for (ssize_t size; (size = read(events_.Number(), buffer, sizeof buffer)) > 0;) {
    for (const char* at = buffer; at < buffer + size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->mask & (IN_IGNORED | IN_MOVE_SELF)) poll_.start();
      concerned |= event->len == 0 || EqualsIgnoringCase(QString::fromUtf8(event->name), name_);
      at += sizeof(inotify_event) + event->len;
    }
  }
  // Queued, so that a listener that opens a dialog still hears of later changes.
  if (concerned) QMetaObject::invokeMethod(&notifier_, changed_, Qt::QueuedConnection);
}

}  // namespace platform
