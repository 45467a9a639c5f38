#include <QElapsedTimer>

#include "tavlo/mail/transfer/intake.h"
#include "tavlo/mail/transfer/phases.h"
#include "tavlo/mail/transfer/pop3_client.h"

namespace mail {
namespace {

using namespace std::chrono_literals;

// A commit waits for the disk a dozen times, so messages share one until they are this many bytes or this old.
constexpr qsizetype kBatchBytes = 8 << 20;
constexpr std::chrono::milliseconds kBatchAge = 500ms;

class AccountFetch {
 public:
  AccountFetch(const SendReceiveRun& run, size_t position)
      : run_(run), account_(run.accounts[position]), prefix_(QString("DS%1: ").arg(position + 1)) {}

  void Run() {
    const Result<void> fetched = Fetch();
    if (fetched) return run_.status({prefix_ + run_.texts.done});
    if (run_.stop.stop_requested()) return;
    const Error& error = fetched.Failure();
    const QString line = prefix_ + "AsyncError: " + error.message + QString::asprintf("(% d)", error.code);
    run_.log(line);
    run_.status({line});
  }

 private:
  Result<void> Fetch() {
    const Endpoint server = TRY(Endpoint::Parse(account_.Value(account_.Pop3Server), Endpoint::Protocol::Pop3));
    Pop3Client client({run_.patience, run_.stop});
    const qint64 count = TRY(client.LogIn(server, {account_.Value(account_.User), account_.Value(account_.Password)}));
    run_.status({prefix_ + run_.texts.logged_in + " UFCA-" + account_.Name().toUpper(), prefix_ + run_.texts.working});
    if (count == 0) {
      run_.status({prefix_ + run_.texts.no_messages});
      return client.Quit();
    }
    run_.mail_waiting();
    TRY(StoreAll(client, count));
    if (account_.IsOn(account_.HostDelete)) TRY(client.Delete(count));
    return client.Quit();
  }

  Result<void> StoreAll(Pop3Client& client, qint64 count) {
    Intake intake = TRY(Intake::Open(run_.store));
    batch_age_.start();
    Result<void> retrieved = client.Retrieve(count, [&](QByteArray source) -> Result<void> {
      intake.StoreReceivedMessage(std::move(source));
      if (intake.WaitingBytes() < kBatchBytes && !batch_age_.hasExpired(kBatchAge.count())) return {};
      return Commit(intake);
    });
    // What arrived whole before a failure is kept.
    TRY(Commit(intake));
    return retrieved;
  }

  Result<void> Commit(Intake& intake) {
    QStringList lines;
    for (qsizetype left = TRY(intake.Commit(run_.clock())); left > 0; --left) {
      lines += prefix_ + run_.texts.stored + QString(" (%1)").arg(++stored_count_);
    }
    if (!lines.isEmpty()) run_.status(lines);
    batch_age_.start();
    return {};
  }

  const SendReceiveRun& run_;
  const MailAccountRecord& account_;
  QString prefix_;
  qint64 stored_count_ = 0;
  QElapsedTimer batch_age_;
};

}  // namespace

void FetchAccounts(const SendReceiveRun& run) {
  for (size_t position = 0; position < run.accounts.size() && !run.stop.stop_requested(); ++position) {
    if (!run.accounts[position].Value(MailAccountRecord::Pop3Server).isEmpty()) AccountFetch(run, position).Run();
  }
}

}  // namespace mail
