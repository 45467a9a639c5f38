// What a message looks like when it is read, answered or printed. Every page is black with white text.
#pragma once

#include "platform/files/path.h"
#include "tavlo/mail/message.h"

namespace mail {

// From its HTML where it has any; otherwise from its text, with the web addresses made into links.
QString MessagePage(const Message& message);

// What the editor starts from.
QString NewMessagePage();
QString PlainReplyPage(QString text);

struct ReplyCaptions {
  QString reply;
  QString from;
  QString to;
  QString date;
  QString subject;
};
QString ReplyHeader(const ReplyCaptions& captions, const Summary& summary);

QString PrintText(const Message& message);

// As marked UTF-8, which overrules any character set that the page names.
Result<void> SavePage(const platform::Path& file, const QString& page);

}  // namespace mail
