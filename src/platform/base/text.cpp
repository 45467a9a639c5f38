#include "platform/base/text.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr QByteArrayView kMark = "\xEF\xBB\xBF";

// Bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> kUpperBlock = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<uchar>(byte) < 0x80; });
}

// Only the mark that opens the bytes is taken away: a U+FEFF after it is part of the text.
QString FromUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder(bytes);
}

}  // namespace

Encoding DetectEncoding(QByteArrayView bytes) {
  if (bytes.startsWith(kMark)) return Encoding::Utf8WithMark;
  return !IsAscii(bytes) && bytes.isValidUtf8() ? Encoding::Utf8 : Encoding::Windows1252;
}

QString DecodeText(QByteArrayView bytes) {
  if (bytes.startsWith(kMark)) return FromUtf8(bytes.sliced(kMark.size()));
  return bytes.isValidUtf8() ? FromUtf8(bytes) : FromWindows1252(bytes);
}

QByteArray EncodeText(QStringView text, Encoding preferred) {
  // Unmarked, a text that opens with U+FEFF would read back without it.
  if (preferred == Encoding::Utf8 && !text.startsWith(QChar(0xFEFF))) return text.toUtf8();
  if (preferred == Encoding::Windows1252) {
    const auto bytes = ToWindows1252(text);
    if (bytes && DetectEncoding(*bytes) == Encoding::Windows1252) return *bytes;
  }
  return kMark.toByteArray() + text.toUtf8();
}

QString FromWindows1252(QByteArrayView bytes) {
  QString text = QString::fromLatin1(bytes);
  for (QChar& character : text) {
    const char16_t code = character.unicode();
    if (code >= 0x80 && code < 0xA0) character = kUpperBlock[code - 0x80];
  }
  return text;
}

std::optional<QByteArray> ToWindows1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (const QChar character : text) {
    char16_t code = character.unicode();
    if (code > 0xFF || (code >= 0x80 && code < 0xA0)) {
      const auto found = std::ranges::find(kUpperBlock, code);
      if (found == kUpperBlock.end()) return std::nullopt;
      code = 0x80 + (found - kUpperBlock.begin());
    }
    *out++ = static_cast<char>(code);
  }
  return bytes;
}

QStringList SplitLines(QStringView text) {
  QStringList lines;
  while (!text.isEmpty()) {
    const qsizetype end = text.indexOf('\n');
    const QStringView line = end < 0 ? text : text.first(end);
    lines.append((end >= 0 && line.endsWith('\r') ? line.chopped(1) : line).toString());
    text = end < 0 ? QStringView() : text.sliced(end + 1);
  }
  return lines;
}

int CompareIgnoringCase(QStringView a, QStringView b) {
  const auto lower = [](char16_t code) { return code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code; };
  const qsizetype common = std::min(a.size(), b.size());
  for (qsizetype at = 0; at < common; ++at) {
    const char16_t x = a[at].unicode();
    const char16_t y = b[at].unicode();
    // Beyond ASCII a character can fold into ASCII, as the Kelvin sign does into k.
    if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive);
    if (const int order = lower(x) - lower(y)) return order;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

QString WithCrLf(QString text) { return text.replace("\r\n", "\n").replace("\n", "\r\n"); }

bool TurnsWritingDirection(QChar character) {
  switch (character.direction()) {
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
  }
}

}  // namespace platform
