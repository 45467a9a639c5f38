#include "tavlo/mail/transfer/pop3_client.h"

#include <QFile>
#include <QScopeGuard>
#include <QSslConfiguration>

#include "tavlo/mail/message.h"
#include "tavlo/mail/transfer/failures.h"

namespace mail {
namespace {

// Enough to keep a distant server busy, and few enough for its input buffer.
constexpr qint64 kCommandsUnderWay = 256;
constexpr int kRefused = EPROTO;

void TrustPrivateAuthorities(QSslSocket& socket) {
  const QByteArray file = PrivateAuthoritiesFile();
  if (file.isEmpty()) return;
  QSslConfiguration configuration = socket.sslConfiguration();
  configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                                  QSslCertificate::fromPath(QFile::decodeName(file)));
  socket.setSslConfiguration(configuration);
}

}  // namespace

Pop3Client::Pop3Client(Patience patience)
    : patience_(std::move(patience)),
      on_stop_(patience_.stop, [this] { QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection); }) {
  const auto fail = [this](Error error) {
    if (!failure_) failure_ = std::move(error);
    loop_.quit();
  };
  silence_.setSingleShot(true);
  silence_.callOnTimeout([fail] { fail({"The server does not answer: try again later", ETIMEDOUT}); });
  QObject::connect(&socket_, &QSslSocket::errorOccurred, &loop_, [this, fail](QSslSocket::SocketError error) {
    fail(ConnectionFailure(error, socket_.sslHandshakeErrors(), socket_.errorString()));
  });
  QObject::connect(&socket_, &QSslSocket::readyRead, &loop_, &QEventLoop::quit);
  QObject::connect(&socket_, &QSslSocket::encrypted, &loop_, &QEventLoop::quit);
}

Pop3Client::~Pop3Client() { socket_.disconnect(&loop_); }

Result<qint64> Pop3Client::LogIn(const Endpoint& server, const Login& login) {
  for (const QString& word : {login.user, login.password}) {
    if (word.contains('\r') || word.contains('\n')) return Error{"The login holds a line break", EINVAL};
  }
  socket_.setPeerVerifyMode(QSslSocket::VerifyPeer);
  TrustPrivateAuthorities(socket_);
  if (server.tls_from_first_byte) {
    socket_.connectToHostEncrypted(server.host, server.port);
  } else {
    socket_.connectToHost(server.host, server.port);
  }
  TRY(ReadReply());
  socket_.setSocketOption(QSslSocket::LowDelayOption, 1);
  QByteArrayList offered = TRY(Capabilities());
  // A server that hides STLS, or the capabilities, may be someone on the way who wants the password.
  if (!socket_.isEncrypted()) {
    if (!offered.contains("STLS")) return NotEncrypted(Endpoint::Protocol::Pop3);
    TRY(StartTls());
    offered = TRY(Capabilities());
  }
  pipelining_ = offered.contains("PIPELINING");
  TRY(Ask("USER " + login.user.toUtf8()));
  TRY(Ask("PASS " + login.password.toUtf8()));
  bool is_number = false;
  const qint64 count = TRY(Ask("STAT")).split(' ').first().toUInt(&is_number);
  if (!is_number) return Error{"The server does not say how many messages it has", kRefused};
  return count;
}

Result<void> Pop3Client::Retrieve(qint64 count, const std::function<Result<void>(QByteArray source)>& take) {
  return AskForEach("RETR", count, [&]() -> Result<void> { return take(TRY(ReadDottedLines())); });
}

Result<void> Pop3Client::Delete(qint64 count) {
  return AskForEach("DELE", count, [] { return Result<void>(); });
}

Result<void> Pop3Client::Await(const std::function<bool()>& condition) {
  silence_.start(patience_.silence);
  while (!patience_.stop.stop_requested()) {
    if (condition()) return {};
    if (failure_) return *failure_;
    loop_.exec();
  }
  return Error{"Stopped", ECANCELED};
}

Result<QByteArrayView> Pop3Client::ReadLine() {
  qsizetype searched = read_;
  qsizetype end;
  while ((end = received_.indexOf('\n', searched)) < 0) {
    received_.remove(kept_, std::exchange(read_, kept_) - kept_);
    searched = received_.size();
    TRY(Await([this] { return socket_.bytesAvailable() > 0; }));
    received_ += socket_.readAll();
  }
  const qsizetype start = std::exchange(read_, end + 1);
  return QByteArrayView(received_).sliced(start, read_ - start);
}

Result<QByteArray> Pop3Client::ReadReply() {
  const QByteArray line = TRY(ReadLine()).toByteArray().trimmed();
  if (line.startsWith("+OK")) return line.sliced(3).trimmed();
  if (line.isEmpty()) return Error{"The server gives an empty answer", kRefused};
  return Error{HeaderValue(QString::fromUtf8(line.left(500))), kRefused};
}

// The text is gathered at the start of the buffer, where its lines arrive, so that a long message is never copied.
Result<QByteArray> Pop3Client::ReadDottedLines() {
  received_.remove(0, std::exchange(read_, 0));
  const auto forget = qScopeGuard([this] { kept_ = 0; });
  while (true) {
    const QByteArrayView line = TRY(ReadLine());
    // After a bare line feed a dot is the sender's text, which the server has not stuffed.
    const bool at_line_start = kept_ == 0 || QByteArrayView(received_).first(kept_).endsWith("\r\n");
    // Of the text and what came after it, the smaller is copied.
    if (at_line_start && line == ".\r\n") {
      if (received_.size() - read_ > kept_) {
        QByteArray text = received_.first(kept_);
        received_.remove(0, std::exchange(read_, 0));
        return text;
      }
      QByteArray rest = received_.sliced(read_);
      received_.truncate(kept_);
      read_ = 0;
      return std::exchange(received_, std::move(rest));
    }
    const qsizetype skipped = at_line_start && line.startsWith('.') ? 1 : 0;
    const qsizetype length = line.size() - skipped;
    if (kept_ != read_ - length) {
      char* const bytes = received_.data();
      std::memmove(bytes + kept_, bytes + read_ - length, length);
    }
    kept_ += length;
  }
}

Result<QByteArray> Pop3Client::Ask(const QByteArray& command) {
  socket_.write(command + "\r\n");
  return ReadReply();
}

Result<void> Pop3Client::AskForEach(const QByteArray& command, qint64 count,
                                    const std::function<Result<void>()>& after_reply) {
  const qint64 window = pipelining_ ? kCommandsUnderWay : 1;
  qint64 asked = 0;
  for (qint64 answered = 0; answered < count; ++answered) {
    if (asked < count && asked - answered <= window / 2) {
      QByteArray commands;
      while (asked < std::min(count, answered + window))
        commands += command + ' ' + QByteArray::number(++asked) + "\r\n";
      socket_.write(commands);
      socket_.flush();
    }
    TRY(ReadReply());
    TRY(after_reply());
  }
  return {};
}

Result<QByteArrayList> Pop3Client::Capabilities() {
  if (const auto reply = Ask("CAPA"); !reply) {
    if (reply.Failure().code != kRefused) return reply.Failure();
    return QByteArrayList();
  }
  QByteArrayList names = TRY(ReadDottedLines()).toUpper().split('\n');
  for (QByteArray& name : names) name = name.trimmed();
  return names;
}

Result<void> Pop3Client::StartTls() {
  if (const Result<QByteArray> yes = Ask("STLS"); !yes) {
    return yes.Failure().code == kRefused ? TlsTakenBack(yes.Failure().message) : yes.Failure();
  }
  // It would later pass for something that the server said under TLS.
  if (read_ < received_.size() || socket_.bytesAvailable() > 0) return TlsTakenBack("text was slipped in before it");
  socket_.startClientEncryption();
  return Await([this] { return socket_.isEncrypted(); });
}

}  // namespace mail
