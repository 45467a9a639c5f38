#include <QRegularExpression>

#include "platform/base/text.h"
#include "tavlo/mail/transfer/gmime.h"
#include "tavlo/mail/transfer/mime.h"

namespace mail {

using namespace platform;

namespace {

constexpr int kLongestField = 255;
constexpr int kDeepestGroup = 256;
// The parser keeps several copies of a field, so it sees no more of one than this; the stored headers keep it whole.
constexpr qsizetype kLongestParsedField = 1 << 20;
// The parser holds the whole tree of what it is given, so the parts of this many levels of multiparts are given to
// it one at a time.
constexpr int kDeepestSplit = 8;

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
  if (const QByteArrayView block = QByteArrayView(source).first(end);
      !block.contains("?B?") && !block.contains("?b?")) {
    return source;
  }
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

// Enough bytes for the characters of a field, in any encoding.
QString Header(GMimeMessage* message, const char* name) {
  const char* value = g_mime_object_get_header(GMIME_OBJECT(message), name);
  return QString::fromUtf8(value, value ? qstrnlen(value, 4 * kLongestField) : 0);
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

// Each field is cut after so many bytes.
QByteArray WithShortFields(QByteArrayView headers) {
  if (headers.size() <= kLongestParsedField) return headers.toByteArray();
  QByteArray cut;
  qsizetype field = 0;
  for (qsizetype start = 0, next; start < headers.size(); start = next) {
    const qsizetype end = headers.indexOf('\n', start);
    next = end < 0 ? headers.size() : end + 1;
    const QByteArrayView line = headers.sliced(start, next - start);
    if (line[0] != ' ' && line[0] != '\t') field = 0;
    if (field + line.size() <= kLongestParsedField) {
      cut += line;
    } else if (field < kLongestParsedField) {
      cut += line.first(kLongestParsedField - field);
      cut += "\r\n";
    }
    field += line.size();
  }
  return cut;
}

Owned<GMimeStream> StreamOf(std::initializer_list<QByteArrayView> pieces) {
  Owned<GMimeStream> stream(g_mime_stream_mem_new());
  for (const QByteArrayView piece : pieces) g_mime_stream_write(stream.get(), piece.data(), piece.size());
  g_mime_stream_reset(stream.get());
  return stream;
}

template <typename Object>
Owned<Object> Parsed(std::initializer_list<QByteArrayView> pieces,
                     Object* (*construct)(GMimeParser*, GMimeParserOptions*)) {
  const Owned<GMimeParser> parser(g_mime_parser_new_with_stream(StreamOf(pieces).get()));
  return Owned<Object>(construct(parser.get(), nullptr));
}

GMimeObject* ConstructPart(GMimeParser* parser, GMimeParserOptions* options) {
  return g_mime_parser_construct_part(parser, options);
}

// Whether the lines up to the first blank one are fields and their folds. The parser then reads a part alone as it
// reads it within its multipart.
bool HasPlainHeader(QByteArrayView source, QByteArrayView headers) {
  if (source.size() == headers.size()) return false;
  for (qsizetype start = 0, next; start < headers.size(); start = next) {
    const qsizetype end = headers.indexOf('\n', start);
    next = end + 1;
    const QByteArrayView line = headers.sliced(start, end - start);
    if (line[0] == ' ' || line[0] == '\t') continue;
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || std::ranges::any_of(line.first(colon), [](char byte) { return byte <= ' ' || byte > '~'; })) {
      return false;
    }
  }
  return true;
}

enum class Delimiter { kNone, kNext, kLast };

Delimiter DelimiterOf(QByteArrayView line, QByteArrayView boundary) {
  if (line.endsWith('\r')) line.chop(1);
  if (!line.startsWith("--") || !line.sliced(2).startsWith(boundary)) return Delimiter::kNone;
  QByteArrayView rest = line.sliced(2 + boundary.size());
  const bool last = rest.startsWith("--");
  if (last) rest = rest.sliced(2);
  if (!std::ranges::all_of(rest, [](char byte) { return byte == ' ' || byte == '\t' || byte == '\r'; })) {
    return Delimiter::kNone;
  }
  return last ? Delimiter::kLast : Delimiter::kNext;
}

// A part of a multipart's body, with and without the line break before the next delimiter.
struct BodyPart {
  QByteArrayView content;
  QByteArrayView lines;
};

// None where no delimiter comes, or where one ends the text without a line break. The body's lines end where its
// content does, or with the line break before the delimiter of an enclosing multipart.
std::vector<BodyPart> PartsOf(const BodyPart& body_part, QByteArrayView boundary) {
  const QByteArrayView body = body_part.lines;
  std::vector<BodyPart> parts;
  qsizetype part = -1;
  for (qsizetype start = 0, next; start < body.size(); start = next) {
    const qsizetype end = body.indexOf('\n', start);
    next = end < 0 ? body.size() : end + 1;
    const Delimiter delimiter = DelimiterOf(body.sliced(start, (end < 0 ? body.size() : end) - start), boundary);
    if (delimiter == Delimiter::kNone) continue;
    if (end < 0) return {};
    if (part >= 0) {
      const QByteArrayView lines = body.sliced(part, start - part);
      parts.push_back({lines.chopped(lines.endsWith("\r\n") ? 2 : lines.endsWith('\n') ? 1 : 0), lines});
    }
    if (delimiter == Delimiter::kLast) return parts;
    part = next;
  }
  const qsizetype content_end = body_part.content.size();
  if (part >= 0) parts.push_back({body.sliced(part, std::max(part, content_end) - part), body.sliced(part)});
  return parts;
}

// The same, where the parser would read each part as it reads a part alone: the lines all end alike, and every
// part has a header of fields.
std::vector<BodyPart> PlainPartsOf(const BodyPart& body, QByteArrayView boundary) {
  const qsizetype returns = body.lines.count('\r'), breaks = body.lines.count("\r\n");
  if (returns != breaks || (returns > 0 && breaks != body.lines.count('\n'))) return {};
  std::vector<BodyPart> parts = PartsOf(body, boundary);
  const auto plain = [](const BodyPart& part) { return HasPlainHeader(part.content, HeaderBlock(part.content)); };
  if (!std::ranges::all_of(parts, plain)) parts.clear();
  return parts;
}

QByteArray BoundaryOf(GMimeObject* object) {
  if (!object || !GMIME_IS_MULTIPART(object)) return {};
  return g_mime_object_get_content_type_parameter(object, "boundary");
}

QByteArray Shallow(QByteArrayView bytes) {
  return WithShallowGroups(QByteArray::fromRawData(bytes.data(), bytes.size()));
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

  // A part as it stands in the source: the parts of a multipart one at a time.
  void WalkSource(const BodyPart& part, int depth) {
    const QByteArrayView headers = HeaderBlock(part.content);
    const bool may_split = depth < kDeepestSplit && HasPlainHeader(part.content, headers) &&
                           QByteArray::fromRawData(headers.data(), headers.size()).toLower().contains("multipart");
    if (may_split) {
      const QByteArray boundary = BoundaryOf(Parsed({Shallow(headers), "\r\n"}, ConstructPart).get());
      if (!boundary.isEmpty()) {
        const BodyPart body = {part.content.sliced(headers.size()), part.lines.sliced(headers.size())};
        if (const auto parts = PlainPartsOf(body, boundary); !parts.empty()) {
          for (const BodyPart& inner : parts) WalkSource(inner, depth + 1);
          return;
        }
      }
    }
    if (const Owned<GMimeObject> whole = Parsed({Shallow(part.content)}, ConstructPart)) Walk(whole.get());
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
  const QByteArrayView headers = HeaderBlock(source), body = QByteArrayView(source).sliced(headers.size());
  Message message;
  {
    const QByteArray parsed_head = WithShallowGroups(WithQuotedWords(WithShortFields(headers)));
    const auto message_of = g_mime_parser_construct_message;
    const Owned<GMimeMessage> head = Parsed({parsed_head, "\r\n"}, message_of);
    const QByteArray boundary = head ? BoundaryOf(g_mime_message_get_mime_part(head.get())) : QByteArray();
    const auto parts = boundary.isEmpty() || !HasPlainHeader(source, headers) ? std::vector<BodyPart>()
                                                                              : PlainPartsOf({body, body}, boundary);
    const Owned<GMimeMessage> whole = parts.empty() ? Parsed({parsed_head, Shallow(body)}, message_of) : nullptr;
    GMimeMessage* const parsed = parts.empty() ? whole.get() : head.get();
    if (parsed) {
      message.summary = {.subject = Field(Header(parsed, "Subject")),
                         .from = AddressField(parsed, GMIME_ADDRESS_TYPE_FROM, "From"),
                         .date = Field(Header(parsed, "Date")),
                         .to = AddressField(parsed, GMIME_ADDRESS_TYPE_TO, "To")};
      PartSorter sorter(message);
      if (parts.empty()) sorter.Walk(g_mime_message_get_mime_part(parsed));
      for (const BodyPart& part : parts) sorter.WalkSource(part, 1);
      sorter.EmbedPictures();
    }
    const bool nothing_found = message.text.isEmpty() && message.html.isEmpty() && message.attachments.empty();
    if (nothing_found) message.text = DecodeText(parsed ? body.trimmed() : QByteArrayView(source));
  }
  message.headers = DecodeText(headers);
  if (headers.count('\n') != headers.count("\r\n")) message.headers = WithCrLf(std::move(message.headers));
  return message;
}

}  // namespace mail
