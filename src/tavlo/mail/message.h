// A message as the store keeps it, and the rules for the texts in it.
#pragma once

#include <QDateTime>
#include <QSet>
#include <array>
#include <vector>

namespace mail {

using MessageId = qint64;

// A row of a folder's index.
struct Summary {
  MessageId id = 0;
  bool read = false;
  int attachments = 0;
  QString subject;
  QString from;
  QString date;
  QString to;
};

// The index rows that a folder's list shows. A folder may hold tens of thousands, so their texts stay UTF-8 in one
// buffer and become strings only when a row is drawn.
class MessageRows {
 public:
  enum Field { kSubject, kFrom, kDate, kTo, kFields };

  qsizetype size() const { return static_cast<qsizetype>(rows_.size()); }
  bool empty() const { return rows_.empty(); }
  MessageId Id(qsizetype row) const { return rows_[row].id; }
  bool IsRead(qsizetype row) const { return rows_[row].read; }
  int Attachments(qsizetype row) const { return rows_[row].attachments; }
  QString Text(qsizetype row, Field field) const;
  Summary At(qsizetype row) const;

  void Append(MessageId id, bool read, int attachments, const std::array<QByteArrayView, kFields>& texts);
  void MarkRead(MessageId id);
  void Remove(const QSet<MessageId>& ids);

 private:
  struct Row {
    MessageId id;
    bool read;
    int attachments;
    std::array<qsizetype, kFields + 1> bounds;  // in texts_, each text ending where the next begins
  };

  std::vector<Row> rows_;
  QByteArray texts_;
};

struct Attachment {
  QString filename;  // a name, or `name="..."`; see AttachmentName
  QByteArray data;
};

struct Message {
  Summary summary;
  QString text;
  QString html;
  QString headers;
  std::vector<Attachment> attachments;
};

// Tabs, line breaks and the other control characters become blanks.
QString HeaderValue(QString text);
// The name between the quotation marks that an address begins with; otherwise the whole text.
QString AddressDisplayName(const QString& address);
// What a stored file name is shown and sent as: one harmless component of a path. Saving proposes it as
// platform::ProposedFileName makes it, so that a Return makes no hidden file.
QString AttachmentName(const QString& filename);

// What the composer holds.
struct Draft {
  QString from;
  QString to;
  QString cc;
  QString bcc;
  QString subject;
  QString html;
  std::vector<Attachment> attachments;  // under their plain names
};

Message OutgoingMessage(const Draft& draft, const QDateTime& now);
QString ReplySubject(const QString& subject);

}  // namespace mail
