// A message as the store keeps it, and the rules for the texts in it.
#pragma once

#include <QDateTime>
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
// What a stored file name is shown, saved and sent as: one harmless component of a path.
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
