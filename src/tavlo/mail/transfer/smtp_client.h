// Handing a message to an SMTP server.
#pragma once

#include "tavlo/mail/transfer/endpoint.h"
#include "tavlo/mail/transfer/mime.h"

namespace mail {

// Succeeds only when the server has accepted the message for every recipient.
Result<void> Submit(const Endpoint& server, const std::optional<Login>& login, const Envelope& envelope,
                    const Patience& patience);

}  // namespace mail
