#include "tavlo/mail/send_receive.h"

#include <QLibrary>

#include "platform/settings/folders.h"

namespace mail {

Result<SendAndReceive> LoadSendAndReceive() {
  QLibrary library(platform::PathText(platform::BinaryFolder().parent_path() / "lib/daverize/libmail_module.so"));
  const auto entry = reinterpret_cast<SendAndReceive>(library.resolve("DaverizeSendAndReceive"));
  if (!entry) return Error{library.errorString()};
  return entry;
}

}  // namespace mail
