// One run of fetching and sending. The libraries behind it would slow down every start of the organiser, so it lives in
// a module (the folder "transfer") that is loaded on first use.
#pragma once

#include <chrono>
#include <stop_token>

#include "platform/base/clock.h"
#include "tavlo/mail/accounts.h"
#include "tavlo/mail/mail_store.h"

namespace mail {

// The skin's words for the status lines.
struct StatusTexts {
  QString logged_in;    // textL
  QString working;      // textM
  QString no_messages;  // textN
  QString stored;       // textO
  QString done;         // textP
  QString outbox;       // textQ
  QString handed_over;  // textS
};

// Its functions are called on the thread of the run.
struct SendReceiveRun {
  MailStore store;
  Accounts accounts;
  StatusTexts texts;
  platform::Clock clock = platform::SystemClock();
  std::function<void(const QStringList& lines)> status;
  std::function<void(const QString& text)> log = [](const QString&) {};
  std::function<void()> mail_waiting = [] {};
  std::function<void()> sending = [] {};
  // How long a server may stay silent.
  std::chrono::seconds patience{60};
  std::stop_token stop;
};

// Fetches the mail of every account, then sends the Outbox. Failures become status lines.
using SendAndReceive = void (*)(const SendReceiveRun&);
Result<SendAndReceive> LoadSendAndReceive();

}  // namespace mail

// The module's one entry point.
extern "C" Q_DECL_EXPORT void DaverizeSendAndReceive(const mail::SendReceiveRun& run);
