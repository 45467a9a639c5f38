#include "tavlo/mail/transfer/phases.h"

void DaverizeSendAndReceive(const mail::SendReceiveRun& run) {
  mail::FetchAccounts(run);
  mail::SendOutbox(run);
}
