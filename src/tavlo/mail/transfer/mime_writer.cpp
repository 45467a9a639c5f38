#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include "platform/base/text.h"
#include "tavlo/mail/transfer/gmime.h"
#include "tavlo/mail/transfer/mime.h"

namespace mail {

using namespace platform;

namespace {

using Part = Owned<GMimeObject>;

struct Mailbox {
  QByteArray name;
  QByteArray address;
};

// Commas and semicolons part the addresses, but not within quotation marks: "Jones, Bob" is one name, which goes out
// quoted as it came.
QStringList SplitAddresses(QString list) {
  bool quoted = false;
  for (QChar& character : list) {
    if (character == '"') quoted = !quoted;
    if ((character == ',' || character == ';') && !quoted) character = u'\n';
  }
  return list.split('\n');
}

Result<Mailbox> ReadMailbox(const QString& text) {
  static const QString kAddress = R"re(([^\s<>()",;:@\\]+@[^\s<>()",;:@\\]+))re";
  // Either form gives the name first and the address second.
  static const QRegularExpression kForm(R"re(^(?|([^<>]*|".*"\s*)<\s*)re" + kAddress + R"(\s*>|())" + kAddress + ")$");
  const QRegularExpressionMatch match = kForm.match(text.trimmed());
  if (!match.hasMatch()) return Error{"\"" + text.trimmed() + "\" is not an e-mail address", EINVAL};
  return Mailbox{match.captured(1).remove('"').trimmed().toUtf8(), match.captured(2).toUtf8()};
}

// Returns the bare addresses. Without a type they go into no header.
Result<QByteArrayList> AddMailboxes(GMimeMessage* message, std::optional<GMimeAddressType> type,
                                    const QStringList& texts) {
  QByteArrayList addresses;
  for (const QString& text : texts) {
    if (text.trimmed().isEmpty()) continue;
    const Mailbox mailbox = TRY(ReadMailbox(text));
    if (type) g_mime_message_add_mailbox(message, *type, mailbox.name.data(), mailbox.address.data());
    addresses += mailbox.address;
  }
  return addresses;
}

Part Leaf(const QByteArray& type, const QByteArray& content, GMimeContentEncoding encoding) {
  GMimePart* part = g_mime_part_new_with_type(type.split('/').first().data(), type.split('/').last().data());
  const Owned<GMimeDataWrapper> wrapper(
      g_mime_data_wrapper_new_with_stream(StreamOf(content).get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part, wrapper.get());
  g_mime_part_set_content_encoding(part, encoding);
  return Part(GMIME_OBJECT(part));
}

Part TextPart(const QByteArray& type, const QString& text) {
  Part part = Leaf(type, text.toUtf8(), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  g_mime_object_set_content_type_parameter(part.get(), "charset", "utf-8");
  return part;
}

Part FilePart(const Attachment& attachment) {
  const QString name = AttachmentName(attachment.filename);
  QByteArray type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
  // These types may not be encoded, and only base64 brings a file over byte for byte.
  if (type.startsWith("message/") || type.startsWith("multipart/")) type = "application/octet-stream";
  Part part = Leaf(type, attachment.data, GMIME_CONTENT_ENCODING_BASE64);
  g_mime_part_set_filename(GMIME_PART(part.get()), name.toUtf8().data());
  return part;
}

// `first` alone when there are no others.
Part Joined(const char* subtype, Part first, const std::vector<Part>& others) {
  if (others.empty()) return first;
  GMimeMultipart* whole = g_mime_multipart_new_with_subtype(subtype);
  g_mime_multipart_add(whole, first.get());
  for (const Part& part : others) g_mime_multipart_add(whole, part.get());
  return Part(GMIME_OBJECT(whole));
}

// Many readers refuse a picture that is written into the page, so each becomes a part beside it.
Part HtmlPart(const QString& html, const QByteArray& domain) {
  static const QRegularExpression kPicture(R"re(src="data:(image/(png|jpeg|gif|webp));base64,([^"]*+)")re");
  std::vector<Part> pictures;
  QString page;
  qsizetype at = 0;
  for (const QRegularExpressionMatch& match : kPicture.globalMatch(html)) {
    const QByteArray id = TakeText(g_mime_utils_generate_message_id(domain.data()));
    const QString name = QString("picture%1.%2").arg(pictures.size() + 1).arg(match.captured(2));
    const Part& picture =
        pictures.emplace_back(Leaf(match.captured(1).toLatin1(), QByteArray::fromBase64(match.captured(3).toLatin1()),
                                   GMIME_CONTENT_ENCODING_BASE64));
    g_mime_object_set_content_id(picture.get(), id.data());
    g_mime_object_set_disposition(picture.get(), GMIME_DISPOSITION_INLINE);
    g_mime_part_set_filename(GMIME_PART(picture.get()), name.toUtf8().data());
    page += html.sliced(at, match.capturedStart() - at) + "src=\"cid:" + id + '"';
    at = match.capturedEnd();
  }
  return Joined("related", TextPart("text/html", page + html.sliced(at)), pictures);
}

Part Body(const Message& message, const QByteArray& domain) {
  std::vector<Part> alternatives, files;
  if (!message.html.isEmpty()) alternatives.push_back(HtmlPart(message.html, domain));
  for (const Attachment& attachment : message.attachments) files.push_back(FilePart(attachment));
  return Joined("mixed", Joined("alternative", TextPart("text/plain", message.text), alternatives), files);
}

struct StoredHeaders {
  QString cc;
  QString bcc;
  std::vector<std::pair<QString, QString>> others;
};

StoredHeaders ReadStoredHeaders(const QString& text) {
  static const QRegularExpression kLine(R"(^([!-9;-~]+)\s*:(.*)$)");
  // A received message that was moved to the Outbox brings these along, and they are written anew.
  static const QRegularExpression kOurs("^(from|to|subject|date|message-id|mime-version|content-.*)$",
                                        QRegularExpression::CaseInsensitiveOption);
  StoredHeaders headers;
  for (const QString& line : SplitLines(text)) {
    if (line.isEmpty()) break;
    const QRegularExpressionMatch match = kLine.match(HeaderValue(line));
    const QString name = match.captured(1);
    const QString value = match.captured(2).trimmed();
    if (EqualsIgnoringCase(name, u"cc")) {
      headers.cc = value;
    } else if (EqualsIgnoringCase(name, u"bcc")) {
      headers.bcc = value;
    } else if (match.hasMatch() && !kOurs.match(name).hasMatch()) {
      headers.others.emplace_back(name, value);
    }
  }
  return headers;
}

}  // namespace

Result<Envelope> WriteMessage(const Message& message, const QDateTime& now) {
  StartGMime();
  const Owned<GMimeMessage> owner(g_mime_message_new(false));
  GMimeMessage* const mime = owner.get();
  const auto add_header = [mime](const QString& name, const QString& value) {
    g_mime_object_append_header(GMIME_OBJECT(mime), name.toUtf8().data(), HeaderValue(value).toUtf8().data(), "utf-8");
  };
  const StoredHeaders headers = ReadStoredHeaders(message.headers);

  Envelope envelope;
  envelope.sender = TRY(AddMailboxes(mime, GMIME_ADDRESS_TYPE_FROM, {HeaderValue(message.summary.from)})).value(0);
  envelope.recipients = TRY(AddMailboxes(mime, GMIME_ADDRESS_TYPE_TO, SplitAddresses(HeaderValue(message.summary.to))));
  envelope.recipients += TRY(AddMailboxes(mime, GMIME_ADDRESS_TYPE_CC, SplitAddresses(headers.cc)));
  envelope.recipients += TRY(AddMailboxes(mime, std::nullopt, SplitAddresses(headers.bcc)));
  if (envelope.recipients.isEmpty()) return Error{"The message has no recipient", EINVAL};

  const QByteArray domain = QUrl::toAce(QString::fromUtf8(envelope.sender.split('@').last()));
  add_header("Subject", message.summary.subject);
  add_header("Date", now.toString(Qt::RFC2822Date));
  g_mime_message_set_message_id(mime, TakeText(g_mime_utils_generate_message_id(domain.data())).data());
  for (const auto& [name, value] : headers.others) add_header(name, value);
  g_mime_message_set_mime_part(mime, Body(message, domain).get());
  envelope.source = SourceOf(mime);
  return envelope;
}

}  // namespace mail
