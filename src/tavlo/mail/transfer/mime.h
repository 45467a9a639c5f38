// Between a stored message and its form on the wire.
#pragma once

#include <QByteArrayList>

#include "platform/base/result.h"
#include "tavlo/mail/message.h"

namespace mail {

// The lines before the first empty one.
QByteArrayView HeaderBlock(QByteArrayView source);

// Never fails: what cannot be taken apart is kept as the text.
Message ParseMessage(const QByteArray& source);

struct Envelope {
  QByteArray sender;
  QByteArrayList recipients;  // the only place where BCC shows
  QByteArray source;
};

// Fails on an address that cannot be read, so that nobody is left out unnoticed.
Result<Envelope> WriteMessage(const Message& message, const QDateTime& now);

}  // namespace mail
