// What a user can do about a server that cannot be reached, or cannot be trusted, in the words of the status lines.
#pragma once

#include <QAbstractSocket>
#include <QSslError>

#include "tavlo/mail/transfer/endpoint.h"

namespace mail {

// The code of a login that was not attempted because the connection is not encrypted.
inline constexpr int kNotEncrypted = EPROTO;

// No password, nor anything from which it follows, is sent where someone on the way could read it.
Error NotEncrypted(Endpoint::Protocol protocol);
// The server offered TLS, and then did not start it as it should.
Error TlsTakenBack(const QString& reason);

Error ConnectionFailure(QAbstractSocket::SocketError error, const QList<QSslError>& certificate_errors,
                        const QString& fallback);

}  // namespace mail
