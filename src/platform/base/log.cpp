#include "platform/base/log.h"

#include <cerrno>
#include <cstdio>

namespace platform {

void Warn(const QString& text) {
  // The text may quote a foreign file, which must not be able to drive the terminal.
  QString line = text.left(1000);
  for (QChar& character : line) {
    if (character.category() == QChar::Other_Control) character = '?';
  }
  // There is nowhere else to report a failure to write it.
  (void)std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.toUtf8().constData());
}

void WarnOnFailure(const Result<void>& result) {
  if (!result) Warn(result.Failure().message);
}

}  // namespace platform
