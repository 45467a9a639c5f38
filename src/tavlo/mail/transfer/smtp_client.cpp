#include "tavlo/mail/transfer/smtp_client.h"

#include <curl/curl.h>

#include <QScopeGuard>

#include "tavlo/mail/transfer/failures.h"

namespace mail {
namespace {

struct Exchange {
  QByteArrayView unsent;
  std::stop_token stop;
  bool tls_offered = false;
  bool offer_ended = false;
  QByteArray tls_answer;  // the first line after the greeting that offered TLS
  QByteArray refusal;
  char reason[CURL_ERROR_SIZE] = "";
};

size_t GiveMessage(char* buffer, size_t, size_t room, Exchange* exchange) {
  const size_t count = std::min<size_t>(room, exchange->unsent.size());
  std::copy_n(exchange->unsent.data(), count, buffer);
  exchange->unsent = exchange->unsent.sliced(count);
  return count;
}

size_t TakeReply(char* text, size_t, size_t count, Exchange* exchange) {
  const QByteArray line = QByteArray(text, count).trimmed();
  if (exchange->offer_ended && exchange->tls_answer.isEmpty()) exchange->tls_answer = line.left(500);
  if (line.startsWith("250") && line.mid(4).toUpper().startsWith("STARTTLS")) exchange->tls_offered = true;
  if (exchange->tls_offered && line.startsWith("250 ")) exchange->offer_ended = true;
  if (line.startsWith('4') || line.startsWith('5')) exchange->refusal = line.left(500);
  return count;
}

int IsStopped(Exchange* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return exchange->stop.stop_requested();
}

CURLcode Perform(const Endpoint& server, const std::optional<Login>& login, const Envelope& envelope, long seconds,
                 curl_usessl tls, Exchange& exchange) {
  CURL* const curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  curl_slist* recipients = nullptr;
  const auto release = qScopeGuard([&] {
    curl_easy_cleanup(curl);
    curl_slist_free_all(recipients);
  });
  for (const QByteArray& address : envelope.recipients) recipients = curl_slist_append(recipients, address.data());
  const auto set = [curl](CURLoption option, auto value) { curl_easy_setopt(curl, option, value); };

  const QString url = (server.tls_from_first_byte ? "smtps://" : "smtp://") + server.host;
  set(CURLOPT_URL, url.toUtf8().constData());
  set(CURLOPT_PORT, long{server.port});
  set(CURLOPT_PROXY, "");
  set(CURLOPT_USE_SSL, long{tls});
  // The system's authorities stay trusted through their folder.
  if (const QByteArray file = PrivateAuthoritiesFile(); !file.isEmpty()) set(CURLOPT_CAINFO, file.data());
  if (login) {
    set(CURLOPT_USERNAME, login->user.toUtf8().constData());
    set(CURLOPT_PASSWORD, login->password.toUtf8().constData());
  }
  set(CURLOPT_MAIL_FROM, envelope.sender.data());
  set(CURLOPT_MAIL_RCPT, recipients);
  set(CURLOPT_UPLOAD, 1L);
  set(CURLOPT_INFILESIZE_LARGE, curl_off_t{envelope.source.size()});
  set(CURLOPT_READFUNCTION, GiveMessage);
  set(CURLOPT_HEADERFUNCTION, TakeReply);
  set(CURLOPT_XFERINFOFUNCTION, IsStopped);
  for (const CURLoption data : {CURLOPT_READDATA, CURLOPT_HEADERDATA, CURLOPT_XFERINFODATA}) set(data, &exchange);
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_ERRORBUFFER, exchange.reason);
  for (const CURLoption wait : {CURLOPT_CONNECTTIMEOUT, CURLOPT_SERVER_RESPONSE_TIMEOUT, CURLOPT_LOW_SPEED_TIME}) {
    set(wait, seconds);
  }
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  return curl_easy_perform(curl);
}

// The library's reason, where it is worth reading, and what the user can do.
QString PlainWords(CURLcode code, const char* reason) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "No server has this name: check the name in the account, and that this computer is online";
    case CURLE_COULDNT_CONNECT:
      return QString(
                 "The server cannot be reached (%1): check the server's name and port in the account, and that "
                 "this computer is online")
          .arg(reason);
    case CURLE_OPERATION_TIMEDOUT: return "The server does not answer: try again later";
    case CURLE_PEER_FAILED_VERIFICATION: {
      const QString text = QString(reason).toLower();
      const char* advice = "ask the provider which authority signs it, and have this computer trust that authority";
      if (text.contains("not yet valid") || text.contains("expired")) {
        advice = "check the date and time of this computer, or tell the provider";
      } else if (text.contains("name")) {
        advice = "write the server's name in the account as the certificate gives it";
      }
      return QString("The server's certificate cannot be trusted (%1), so nothing was sent: %2").arg(reason, advice);
    }
    case CURLE_SSL_CONNECT_ERROR:
      return QString("No encrypted connection could be made with the server (%1): tell the provider").arg(reason);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "The connection to the server broke off: try again later";
    default: return reason;
  }
}

}  // namespace

Result<void> Submit(const Endpoint& server, const std::optional<Login>& login, const Envelope& envelope,
                    const Patience& patience) {
  Exchange exchange;
  const auto attempt = [&](curl_usessl tls) {
    exchange = {envelope.source, patience.stop};
    return Perform(server, login, envelope, patience.silence.count(), tls, exchange);
  };
  // Left to "try", the library would log in without TLS when a server offers it and then refuses it. A server that
  // offers no STARTTLS, or someone on the way who hides it, gets the message only where no password goes with it.
  CURLcode code = attempt(CURLUSESSL_ALL);
  // The library gives up on a server that refuses EHLO, for HELO offers no TLS.
  const bool no_tls =
      code == CURLE_USE_SSL_FAILED || (code == CURLE_REMOTE_ACCESS_DENIED && !server.tls_from_first_byte);
  if (no_tls && exchange.tls_offered && login) {
    // Someone on the way may answer the request for TLS with anything but a refusal.
    const QByteArray answer = exchange.tls_answer.isEmpty() ? exchange.refusal : exchange.tls_answer;
    return TlsTakenBack(answer.isEmpty() ? "no answer" : HeaderValue(QString::fromUtf8(answer)));
  }
  if (no_tls && !exchange.tls_offered) {
    if (login) return NotEncrypted(Endpoint::Protocol::Smtp);
    code = attempt(CURLUSESSL_NONE);
  }
  if (code == CURLE_OK) return {};
  if (!exchange.refusal.isEmpty()) return Error{HeaderValue(QString::fromUtf8(exchange.refusal)), code};
  return Error{HeaderValue(PlainWords(code, *exchange.reason ? exchange.reason : curl_easy_strerror(code))), code};
}

}  // namespace mail
