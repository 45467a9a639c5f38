#include "tavlo/mail/transfer/endpoint.h"

#include <QUrl>

namespace mail {

Result<Endpoint> Endpoint::Parse(const QString& field, Protocol protocol) {
  const bool pop3 = protocol == Protocol::Pop3;
  const quint16 port = field.contains(':') ? field.section(':', 1).toUShort() : pop3 ? 110 : 25;
  if (port == 0) return Error{"\"" + field + "\" has no valid port", EINVAL};
  QUrl url;
  url.setHost(field.section(':', 0, 0).trimmed());
  if (!url.isValid() || url.host().isEmpty()) return Error{"\"" + field + "\" is not the name of a server", EINVAL};
  return Endpoint{url.host(QUrl::FullyEncoded), port, port == (pop3 ? 995 : 465)};
}

}  // namespace mail
