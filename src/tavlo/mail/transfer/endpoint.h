// A mail server, as an account names it: "host" or "host:port".
#pragma once

#include <chrono>
#include <stop_token>

#include "platform/base/result.h"

namespace mail {

struct Endpoint {
  enum class Protocol { Pop3, Smtp };
  static Result<Endpoint> Parse(const QString& field, Protocol protocol);

  QString host;
  quint16 port;
  // On other ports TLS is started whenever the server offers it.
  bool tls_from_first_byte;
};

struct Login {
  QString user;
  QString password;
};

// When to give up waiting for a server.
struct Patience {
  std::chrono::seconds silence;
  std::stop_token stop;
};

// Authorities that are trusted beside the system's; empty for none.
inline QByteArray PrivateAuthoritiesFile() { return qgetenv("SSL_CERT_FILE"); }

}  // namespace mail
