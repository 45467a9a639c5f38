// Takes received messages into the Inbox, each once only. The register incomming.ini knows those that came before: by
// their Message-ID in [MESID], or else by the digest of their source in [MD5].
#pragma once

#include <QSet>

#include "platform/files/ini_file.h"
#include "tavlo/mail/mail_store.h"

namespace mail {

QString MD5Hash(QByteArrayView bytes);

class Intake {
 public:
  static Result<Intake> Open(const MailStore& store);

  // A new message waits in memory for the next Commit, taken apart: its source is let go.
  void StoreReceivedMessage(QByteArray source);
  qsizetype WaitingBytes() const { return waiting_bytes_; }
  // Returns how many were stored. After a failure the intake is of no further use.
  Result<qsizetype> Commit(const QDateTime& now);

 private:
  using Key = std::pair<QString, QString>;  // section and key

  explicit Intake(const MailStore& store) : store_(store), register_(store.RegisterFile()) {}
  bool IsKnown(const Key& key) const;

  const MailStore& store_;
  platform::IniFile register_;
  QSet<Key> known_;
  std::vector<Message> waiting_;
  std::vector<Key> waiting_keys_;
  qsizetype waiting_bytes_ = 0;
};

}  // namespace mail
