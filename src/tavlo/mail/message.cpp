#include "tavlo/mail/message.h"

#include <QLocale>

#include "platform/base/text.h"
#include "tavlo/mail/html_text.h"

namespace mail {
namespace {

QString DateText(const QDateTime& time) {
  const int minutes = std::abs(time.offsetFromUtc()) / 60;
  return QLocale().toString(time, "ddd, d MMM yyyy HH:mm:ss ") +
         QString::asprintf("%c%02d%02d", time.offsetFromUtc() < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

}  // namespace

QString MessageRows::Text(qsizetype row, Field field) const {
  const auto& bounds = rows_[row].bounds;
  return QString::fromUtf8(QByteArrayView(texts_).sliced(bounds[field], bounds[field + 1] - bounds[field]));
}

Summary MessageRows::At(qsizetype row) const {
  return {Id(row),          IsRead(row),      Attachments(row), Text(row, kSubject),
          Text(row, kFrom), Text(row, kDate), Text(row, kTo)};
}

void MessageRows::Append(MessageId id, bool read, int attachments, const std::array<QByteArrayView, kFields>& texts) {
  Row& added = rows_.emplace_back(Row{id, read, attachments, {texts_.size()}});
  for (int field = 0; field < kFields; ++field) {
    texts_ += texts[field];
    added.bounds[field + 1] = texts_.size();
  }
}

void MessageRows::MarkRead(MessageId id) {
  const auto row = std::ranges::find(rows_, id, &Row::id);
  if (row != rows_.end()) row->read = true;
}

void MessageRows::Remove(const QSet<MessageId>& ids) {
  std::erase_if(rows_, [&](const Row& row) { return ids.contains(row.id); });
}

QString HeaderValue(QString text) {
  for (QChar& character : text) {
    if (character < u' ' || character == u'\x7f') character = u' ';
  }
  return text;
}

QString AddressDisplayName(const QString& address) {
  return address.startsWith('"') ? address.section('"', 1, 1) : address;
}

QString AttachmentName(const QString& filename) {
  QString name = HeaderValue(filename.contains('"') ? filename.section('"', 1, 1) : filename);
  // Nor may it read other than it is, in the list or at its recipient's.
  for (QChar& character : name) {
    if (platform::TurnsWritingDirection(character)) character = u' ';
  }
  name = name.replace('\\', '/').section('/', -1).trimmed();
  return name.isEmpty() || name == "." || name == ".." ? "attachment" : name;
}

Message OutgoingMessage(const Draft& draft, const QDateTime& now) {
  Message message{.summary = {.subject = draft.subject,
                              .from = draft.from,
                              .date = DateText(now),
                              .to = QString(draft.to).replace(';', ',')},
                  .text = PlainAlternative(draft.html),
                  .html = draft.html};
  if (!draft.cc.isEmpty()) message.headers += "CC: " + HeaderValue(draft.cc) + "\r\n";
  if (!draft.bcc.isEmpty()) message.headers += "BCC: " + HeaderValue(draft.bcc) + "\r\n";
  message.headers += "X-Mailer: QORIN Daverize TAVLO v2.0\r\n";
  for (auto [name, data] : draft.attachments) {
    message.attachments.push_back({"name=\"" + name.replace('"', '\'').replace('\\', '_') + '"', data});
  }
  return message;
}

QString ReplySubject(const QString& subject) {
  return subject.startsWith("RE: ", Qt::CaseInsensitive) ? subject : "Re: " + subject;
}

}  // namespace mail
