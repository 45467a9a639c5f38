#include "tavlo/mail/transfer/intake.h"

#include <QCryptographicHash>

#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "tavlo/mail/transfer/mime.h"

namespace mail {

using namespace platform;

namespace {

constexpr auto kById = "MESID";
constexpr auto kByDigest = "MD5";

QString Escaped(uchar byte) { return QString::asprintf("%%%02X", byte); }

QString KeyOf(const QByteArray& id) {
  QString key;
  for (const uchar byte : id) {
    const bool unreadable = byte == '=' || byte < ' ' || byte > '~' || (key.isEmpty() && (byte == '[' || byte == ';'));
    key += unreadable ? Escaped(byte) : QChar(byte);
  }
  return key;
}

// The register's keys match in any letter case, but ids that differ only so are different messages.
QString KeyWithExactCase(const QString& key) {
  QString exact;
  for (const QChar character : key) exact += character.isLetter() ? Escaped(character.toLatin1()) : character;
  return exact;
}

QByteArray WithoutReturns(QByteArrayView text, qsizetype most = -1) {
  QByteArray kept;
  for (qsizetype at = 0; at < text.size() && kept.size() != most; ++at) {
    if (text[at] != '\r') kept += text[at];
  }
  return kept;
}

// Carriage returns count for nothing, and a line that starts with a blank or a tab goes on the field before it, as a
// blank. Only the Message-ID fields are unfolded, for the others may be long.
QByteArrayList MessageIdFields(const QByteArray& source) {
  const QByteArrayView headers = HeaderBlock(source), name = "message-id:";
  QByteArrayList fields;
  bool in_field = false;
  for (qsizetype start = 0, next; start < headers.size(); start = next) {
    const qsizetype end = headers.indexOf('\n', start);
    next = end < 0 ? headers.size() : end + 1;
    const QByteArrayView line = headers.sliced(start, (end < 0 ? headers.size() : end) - start);
    const QByteArray opening = WithoutReturns(line, name.size());
    const bool fold = opening.startsWith(' ') || opening.startsWith('\t');
    if (!fold) {
      in_field = opening.compare(name, Qt::CaseInsensitive) == 0;
      if (in_field) fields += QByteArray();
    }
    if (!in_field) continue;
    QByteArray text = WithoutReturns(line);
    if (fold) text[0] = ' ';
    fields.last() += text;
  }
  return fields;
}

QStringList MessageIdKeys(const QByteArray& source) {
  QStringList keys;
  for (const QByteArray& line : MessageIdFields(source)) {
    const qsizetype open = line.indexOf('<');
    const qsizetype close = line.indexOf('>', open + 1);
    if (open >= 0 && close >= 0) keys += KeyOf(line.sliced(open + 1, close - open - 1).trimmed());
  }
  keys.removeAll(QString());
  keys.removeDuplicates();
  return keys;
}

}  // namespace

QString MD5Hash(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

Result<Intake> Intake::Open(const MailStore& store) {
  Intake intake(store);
  const IniFile::Snapshot document = TRY(intake.register_.Load());
  for (const QString section : {kById, kByDigest}) {
    for (const auto& entry : document->Entries(section)) intake.known_.insert({section, entry.key});
  }
  return intake;
}

bool Intake::IsKnown(const Key& key) const {
  return known_.contains(key) || known_.contains({key.first, KeyWithExactCase(key.second)});
}

void Intake::StoreReceivedMessage(QByteArray source) {
  std::vector<Key> keys;
  for (const QString& key : MessageIdKeys(source)) keys.emplace_back(kById, key);
  if (keys.empty()) keys.emplace_back(kByDigest, MD5Hash(source));
  if (std::ranges::any_of(keys, [this](const Key& key) { return IsKnown(key); })) return;
  for (const Key& key : keys) {
    known_.insert(key);
    waiting_keys_.push_back(key);
  }
  waiting_bytes_ += source.size();
  waiting_.push_back(ParseMessage(std::exchange(source, {})));
}

// A message is registered only once it is on disk: a registered message may be deleted on the server.
Result<qsizetype> Intake::Commit(const QDateTime& now) {
  std::vector<Message> messages = std::exchange(waiting_, {});
  const std::vector<Key> keys = std::exchange(waiting_keys_, {});
  waiting_bytes_ = 0;
  if (messages.empty()) return 0;
  IniDocument document = *TRY(register_.Load());
  for (const auto& [section, key] : keys) {
    TRY(document.Set(section, document.Value(section, key) ? KeyWithExactCase(key) : key, "1"));
  }
  // The new register is in place before the Inbox takes the mail, and taken back should that not happen: a kill
  // between the two is settled by the Inbox's last number, which the record keeps.
  const Path file = register_.Location();
  FileChanges changes = TRY(FileChanges::Begin(file.parent_path()));
  const Path waiting = TRY(changes.HiddenName());
  TRY(SaveFile(waiting, document.Bytes(), {.replace = false, .shown_as = file}));
  TRY(changes.Replace(file, waiting));
  TRY(changes.Mark(QByteArray::number(TRY(store_.LastNumber(kInbox)))));
  const qsizetype count = std::ssize(messages);
  TRY(store_.Add(kInbox, std::move(messages), now));
  if (const Result<void> committed = changes.Commit(); !committed) {
    changes.Leave();
    return committed.Failure();
  }
  return count;
}

}  // namespace mail
