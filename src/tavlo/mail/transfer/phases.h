// The two halves of a run.
#pragma once

#include "tavlo/mail/send_receive.h"

namespace mail {

// A failure ends its account alone. Nothing is deleted on a server before it is on our disk.
void FetchAccounts(const SendReceiveRun& run);
// A message moves to Sent only when its server has accepted it.
void SendOutbox(const SendReceiveRun& run);

}  // namespace mail
