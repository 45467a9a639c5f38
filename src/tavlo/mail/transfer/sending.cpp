#include "tavlo/mail/transfer/failures.h"
#include "tavlo/mail/transfer/phases.h"
#include "tavlo/mail/transfer/smtp_client.h"

namespace mail {
namespace {

void Say(const SendReceiveRun& run, const QString& text) { run.status({run.texts.outbox + ": " + text}); }

// Reports a failure; true when there is none.
bool Check(const SendReceiveRun& run, const Result<void>& result) {
  if (result) return true;
  const QString number = "Error " + QString::number(result.Failure().code);
  run.log(number + ": " + result.Failure().message);
  Say(run, number + " - " + result.Failure().message);
  return false;
}

Result<void> Send(const SendReceiveRun& run, const MailAccountRecord& account, MessageId id) {
  const Message message = TRY(run.store.Read(kOutbox, id, MailStore::Content::Whole));
  const Endpoint server = TRY(Endpoint::Parse(account.Value(account.SmtpServer), Endpoint::Protocol::Smtp));
  const Envelope envelope = TRY(WriteMessage(message, run.clock()));
  std::optional<Login> login;
  if (account.IsOn(account.Authorize)) login = Login{account.Value(account.User), account.Value(account.Password)};
  run.log("Sending through " + server.host);
  const Result<void> submitted = Submit(server, login, envelope, {run.patience, run.stop});
  // A message that never left waits in the Outbox as it was.
  if (!submitted && submitted.Failure().code == kNotEncrypted) return submitted;
  TRY(run.store.MarkRead(kOutbox, id));
  return submitted;
}

void SendEntry(const SendReceiveRun& run, const Summary& entry, size_t number) {
  const auto account = std::ranges::find(run.accounts, entry.from, &MailAccountRecord::SenderText);
  if (account == run.accounts.end()) {
    Check(run, Error{"No account has the sender " + entry.from, ENOENT});
    return;
  }
  Say(run, run.texts.working);
  const bool sent = Check(run, Send(run, *account, entry.id));
  Say(run, run.texts.handed_over + QString(" (%1)").arg(number));
  if (sent && Check(run, run.store.MoveMessages(kOutbox, kSent, {entry.id}))) Say(run, run.texts.done);
}

}  // namespace

void SendOutbox(const SendReceiveRun& run) {
  const auto rows = run.store.LoadMessageList(kOutbox);
  if (run.stop.stop_requested() || !Check(run, rows) || rows->empty()) return;
  run.sending();
  std::vector<Summary> entries;
  for (qsizetype row = 0; row < rows->size(); ++row) entries.push_back(rows->At(row));
  std::ranges::sort(entries, {}, &Summary::id);
  for (size_t sent = 0; sent < entries.size() && !run.stop.stop_requested(); ++sent) {
    SendEntry(run, entries[sent], sent + 1);
  }
}

}  // namespace mail
