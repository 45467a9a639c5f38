// A POP3 connection (RFC 1939, with the capabilities of RFC 2449 and STLS). Every call waits for the server, so it
// belongs on a thread of its own. Closing it without Quit deletes nothing.
#pragma once

#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>

#include "tavlo/mail/transfer/endpoint.h"

namespace mail {

class Pop3Client {
 public:
  explicit Pop3Client(Patience patience);
  ~Pop3Client();

  // Returns the number of messages waiting.
  Result<qint64> LogIn(const Endpoint& server, const Login& login);
  // Messages 1 to `count`, in order, until `take` fails.
  Result<void> Retrieve(qint64 count, const std::function<Result<void>(QByteArray source)>& take);
  Result<void> Delete(qint64 count);
  Result<void> Quit() { return Ask("QUIT"); }

 private:
  Result<void> Await(const std::function<bool()>& condition);
  // With its line end. It is valid until the next read, which keeps the first `kept_` bytes of the buffer.
  Result<QByteArrayView> ReadLine();
  // The text after "+OK".
  Result<QByteArray> ReadReply();
  Result<QByteArray> ReadDottedLines();
  Result<QByteArray> Ask(const QByteArray& command);
  Result<void> AskForEach(const QByteArray& command, qint64 count, const std::function<Result<void>()>& after_reply);
  Result<QByteArrayList> Capabilities();
  Result<void> StartTls();

  Patience patience_;
  QEventLoop loop_;
  QTimer silence_;
  QSslSocket socket_;
  std::stop_callback<std::function<void()>> on_stop_;
  std::optional<Error> failure_;
  QByteArray received_;
  qsizetype kept_ = 0;  // the start of received_, which holds the text of a message as it comes
  qsizetype read_ = 0;
  bool pipelining_ = false;
};

}  // namespace mail
