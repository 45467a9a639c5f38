#include <QRegularExpression>

#include "platform/base/text.h"
#include "tavlo/mail/transfer/gmime.h"
#include "tavlo/mail/transfer/mime.h"

namespace mail {

using namespace platform;

namespace {

constexpr int kLongestField = 255;
constexpr int kDeepestGroup = 256;

bool StartsAddressField(QByteArrayView line) {
  return std::ranges::any_of(std::array{"from", "sender", "reply-to", "to", "cc", "bcc"}, [line](QByteArrayView name) {
    return line.size() > name.size() && line.first(name.size()).compare(name, Qt::CaseInsensitive) == 0 &&
           line.sliced(name.size()).trimmed().startsWith(':');
  });
}

// Each colon in an address field can open a group within a group, and the parser follows them until its stack ends.
// Enclosed messages have such fields too, so all of the source is looked at.
QByteArray WithShallowGroups(const QByteArray& source) {
  QByteArray shallow = source;
  bool in_field = false;
  int colons = 0;
  for (qsizetype start = 0, end = 0; start < source.size(); start = end + 1) {
    end = source.indexOf('\n', start);
    if (end < 0) end = source.size();
    if (source[start] != ' ' && source[start] != '\t') {
      in_field = StartsAddressField(QByteArrayView(source).sliced(start, end - start));
      colons = 0;
    }
    for (qsizetype at = start; in_field && at < end; ++at) {
      if (source[at] == ':' && ++colons > kDeepestGroup) shallow[at] = ' ';
    }
  }
  return shallow;
}

// The parser joins neighbouring encoded words before it decodes them, and the padding of a base64 word then ends the
// text early. As quoted-printable, the same words need no padding.
QByteArray WithQuotedWords(const QByteArray& source) {
  static const QRegularExpression kBase64Word(R"(=\?([^?\s]+)\?[Bb]\?([A-Za-z0-9+/=]*)\?=)");
  const qsizetype end = HeaderBlock(source).size();
  const QString headers = QString::fromLatin1(source.first(end));
  QString quoted;
  qsizetype at = 0;
  for (const QRegularExpressionMatch& word : kBase64Word.globalMatch(headers)) {
    quoted += QStringView(headers).sliced(at, word.capturedStart() - at);
    quoted += "=?" + word.captured(1) + "?Q?";
    for (const uchar byte : QByteArray::fromBase64(word.captured(2).toLatin1()))
      quoted += QString::asprintf("=%02X", byte);
    quoted += "?=";
    at = word.capturedEnd();
  }
  quoted += QStringView(headers).sliced(at);
  return quoted.toLatin1() + source.sliced(end);
}

QString Field(const QString& text) { return HeaderValue(text.left(kLongestField)).trimmed(); }

QString Header(GMimeMessage* message, const char* name) {
  return QString::fromUtf8(g_mime_object_get_header(GMIME_OBJECT(message), name));
}

// A quotation mark in a name could otherwise pass a second address into a reply.
QString Quotable(const char* text) { return QString::fromUtf8(text).replace('"', '\''); }

QStringList Mailboxes(InternetAddressList* list) {
  QStringList texts;
  for (int number = 0; number < internet_address_list_length(list); ++number) {
    InternetAddress* entry = internet_address_list_get_address(list, number);
    if (INTERNET_ADDRESS_IS_GROUP(entry)) {
      texts += Mailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(entry)));
      continue;
    }
    const QString name = Quotable(internet_address_get_name(entry));
    const QString address = QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(entry)));
    texts += name.isEmpty() ? address : '"' + name + "\" <" + address + '>';
  }
  return texts;
}

QString AddressField(GMimeMessage* message, GMimeAddressType type, const char* header) {
  const QStringList mailboxes = Mailboxes(g_mime_message_get_addresses(message, type));
  return Field(mailboxes.isEmpty() ? Header(message, header) : mailboxes.join(", "));
}

QByteArray ContentOf(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return {};
  return WrittenBytes([content](GMimeStream* stream) { g_mime_data_wrapper_write_to_stream(content, stream); });
}

QString TextOf(GMimeObject* part, const QByteArray& content) {
  const QByteArray charset = QByteArray(g_mime_object_get_content_type_parameter(part, "charset")).toLower();
  if (charset == "utf-8") return QString::fromUtf8(content);
  if (charset == "iso-8859-1" || charset == "windows-1252") return FromWindows1252(content);
  if (charset.isEmpty() || charset == "us-ascii" || content.isEmpty()) return DecodeText(content);
  return DecodeText(TakeText(g_mime_text_part_get_text(GMIME_TEXT_PART(part))));
}

class PartSorter {
 public:
  explicit PartSorter(Message& message) : message_(message) {}

  // The parser limits the depth of the tree.
  void Walk(GMimeObject* object) {
    if (GMIME_IS_PART(object)) return StorePart(object);
    if (GMIME_IS_MESSAGE_PART(object)) return StoreEnclosedMessage(object);
    if (!GMIME_IS_MULTIPART(object)) return;
    GMimeMultipart* parts = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(parts);
    for (int number = 0; number < count; ++number) Walk(g_mime_multipart_get_part(parts, number));
    // Where the boundary never came, all of the content counts as the words before it.
    if (count == 0) StoreLooseText(g_mime_multipart_get_prologue(parts));
  }

  // The stored page has no other way to reach the pictures that came with it.
  void EmbedPictures() {
    for (const auto& [reference, address] : pictures_) {
      // Once only, or a small message could be made to fill the disk.
      const qsizetype at = message_.html.indexOf("\"cid:" + reference + '"');
      if (at >= 0) message_.html.replace(at + 1, reference.size() + 4, address);
    }
  }

 private:
  void StorePart(GMimeObject* part) {
    GMimeContentType* type = g_mime_object_get_content_type(part);
    const QByteArray content = ContentOf(GMIME_PART(part));
    const QString name = Quotable(g_mime_part_get_filename(GMIME_PART(part)));
    const bool html = g_mime_content_type_is_type(type, "text", "html");
    const bool plain = g_mime_content_type_is_type(type, "text", "plain");
    QString& body = html ? message_.html : message_.text;
    if ((html || plain) && GMIME_IS_TEXT_PART(part) && name.isEmpty() && body.isEmpty()) {
      body = TextOf(part, content);
      return;
    }
    const QString fallback = html ? "attachment.html" : plain ? "attachment.txt" : "attachment";
    message_.attachments.push_back({name.isEmpty() ? fallback : name.right(kLongestField), content});

    const char* id = g_mime_object_get_content_id(part);
    if (!id || !g_mime_content_type_is_type(type, "image", "*")) return;
    const QByteArray subtype = QByteArray(g_mime_content_type_get_media_subtype(type)).toPercentEncoding("+");
    pictures_.emplace_back(id, "data:image/" + subtype + ";base64," + content.toBase64());
  }

  void StoreEnclosedMessage(GMimeObject* part) {
    GMimeMessage* enclosed = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
    if (!enclosed) return;
    const QString name = Quotable(g_mime_object_get_content_disposition_parameter(part, "filename"));
    message_.attachments.push_back({name.isEmpty() ? "message.eml" : name.right(kLongestField), SourceOf(enclosed)});
  }

  void StoreLooseText(const QByteArray& text) {
    if (message_.text.isEmpty()) {
      message_.text = DecodeText(text);
    } else if (!text.isEmpty()) {
      message_.attachments.push_back({"attachment.txt", text});
    }
  }

  Message& message_;
  std::vector<std::pair<QString, QString>> pictures_;
};

}  // namespace

QByteArrayView HeaderBlock(QByteArrayView source) {
  qsizetype start = 0;
  while (start < source.size() && source[start] != '\n' && !source.sliced(start).startsWith("\r\n")) {
    const qsizetype end = source.indexOf('\n', start);
    start = end < 0 ? source.size() : end + 1;
  }
  return source.first(start);
}

Message ParseMessage(const QByteArray& source) {
  StartGMime();
  const QByteArrayView headers = HeaderBlock(source);
  Message message{.headers = WithCrLf(DecodeText(headers))};
  const Owned<GMimeParser> parser(
      g_mime_parser_new_with_stream(StreamOf(WithShallowGroups(WithQuotedWords(source))).get()));
  const Owned<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
  if (parsed) {
    message.summary = {.subject = Field(Header(parsed.get(), "Subject")),
                       .from = AddressField(parsed.get(), GMIME_ADDRESS_TYPE_FROM, "From"),
                       .date = Field(Header(parsed.get(), "Date")),
                       .to = AddressField(parsed.get(), GMIME_ADDRESS_TYPE_TO, "To")};
    PartSorter sorter(message);
    sorter.Walk(g_mime_message_get_mime_part(parsed.get()));
    sorter.EmbedPictures();
  }
  const bool nothing_found = message.text.isEmpty() && message.html.isEmpty() && message.attachments.empty();
  if (nothing_found) message.text = DecodeText(parsed ? source.sliced(headers.size()).trimmed() : source);
  return message;
}

}  // namespace mail
