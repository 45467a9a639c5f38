#include "tavlo/mail/send_receive.h"

#include "platform/settings/modules.h"

namespace mail {

Result<SendAndReceive> LoadSendAndReceive() {
  return reinterpret_cast<SendAndReceive>(TRY(platform::ResolveInModule("mail_module", "DaverizeSendAndReceive")));
}

}  // namespace mail
