// POP3 replies: a server on loopback gives the input as all its replies and hangs up. Whatever it says, the
// client logs in, fetches and deletes, or stops with a reason.
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "fuzz.h"
#include "tavlo/mail/transfer/pop3_client.h"

namespace {

constexpr qint64 kMostMessages = 64;

class Server {
 public:
  Server() {
    fuzz::Require(server_.listen(QHostAddress::LocalHost), "the server listens");
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* peer = server_.nextPendingConnection()) {
        QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
        peer->write(replies_);
        peer->disconnectFromHost();
      }
    });
  }

  quint16 Port() const { return server_.serverPort(); }
  void Answer(QByteArray replies) { replies_ = std::move(replies); }

 private:
  QTcpServer server_;
  QByteArray replies_;
};

Result<void> FetchAll(const mail::Endpoint& endpoint) {
  mail::Pop3Client client({.silence = std::chrono::seconds(20)});
  const qint64 count = TRY(client.LogIn(endpoint, {.user = "user", .password = "secret"}));
  const qint64 taken = std::min(count, kMostMessages);
  qint64 received = 0;
  TRY(client.Retrieve(taken, [&](const QByteArray&) -> Result<void> {
    ++received;
    return {};
  }));
  fuzz::Require(received == taken, "every message that is asked for is received");
  TRY(client.Delete(taken));
  return client.Quit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication application(*argc, *argv);
  // No handshake can succeed here, and reading further authorities for each connection would take most of the time.
  qunsetenv("SSL_CERT_FILE");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Server server;
  server.Answer(fuzz::Input(data, size).toByteArray());
  const auto result = FetchAll({.host = "127.0.0.1", .port = server.Port(), .tls_from_first_byte = false});
  if (!result) fuzz::Require(!result.Failure().message.isEmpty(), "a failure says why");
  QCoreApplication::processEvents();
  return 0;
}
