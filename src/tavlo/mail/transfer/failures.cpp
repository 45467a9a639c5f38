#include "tavlo/mail/transfer/failures.h"

namespace mail {
namespace {

QString CertificateAdvice(QSslError::SslError error) {
  switch (error) {
    case QSslError::CertificateNotYetValid:
    case QSslError::CertificateExpired: return "check the date and time of this computer, or tell the provider";
    case QSslError::HostNameMismatch: return "write the server's name in the account as the certificate gives it";
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
      return "ask the provider which authority signs it, and have this computer trust that authority";
    default: return "tell the provider";
  }
}

}  // namespace

Error NotEncrypted(Endpoint::Protocol protocol) {
  const bool pop3 = protocol == Endpoint::Protocol::Pop3;
  return {QString("The server offers no encryption, so the password was not sent: ask the provider for the name and "
                  "port of its encrypted server (often %1), and write them in the account")
              .arg(pop3 ? "995" : "465 or 587"),
          kNotEncrypted};
}

Error TlsTakenBack(const QString& reason) {
  return {"The server did not start the encryption that it offered (" + reason +
              "), so the password was not sent: try again later, or tell the provider",
          kNotEncrypted};
}

Error ConnectionFailure(QAbstractSocket::SocketError error, const QList<QSslError>& certificate_errors,
                        const QString& fallback) {
  using Socket = QAbstractSocket;
  switch (error) {
    case Socket::ConnectionRefusedError:
      return {"The server refuses the connection: check the server's name and port in the account", ECONNREFUSED};
    case Socket::HostNotFoundError:
      return {"No server has this name: check the name in the account, and that this computer is online", EHOSTUNREACH};
    case Socket::SocketTimeoutError:
    case Socket::NetworkError:
      return {"The server cannot be reached: check that this computer is online, or try again later", ENETUNREACH};
    case Socket::RemoteHostClosedError: return {"The server ended the connection: try again later", ECONNRESET};
    case Socket::SslHandshakeFailedError:
      if (!certificate_errors.isEmpty()) {
        const QSslError& first = certificate_errors.first();
        return {"The server's certificate cannot be trusted (" + first.errorString().toLower() +
                    "), so the password was not sent: " + CertificateAdvice(first.error()),
                ECONNABORTED};
      }
      return {"No encrypted connection could be made with the server (" + fallback + "): tell the provider",
              ECONNABORTED};
    default: return {fallback, ECONNABORTED};
  }
}

}  // namespace mail
