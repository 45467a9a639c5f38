#include "tavlo/records/char_codes.h"

#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace records {
namespace {

constexpr int kGroup = 3;

// -1 unless the group is three digits.
int PlainNumber(QStringView group) {
  if (group.size() != kGroup) return -1;
  const unsigned hundreds = group[0].unicode() - '0';
  const unsigned tens = group[1].unicode() - '0';
  const unsigned ones = group[2].unicode() - '0';
  return hundreds > 9 || tens > 9 || ones > 9 ? -1 : static_cast<int>(hundreds * 100 + tens * 10 + ones);
}

bool IsByte(int number) { return number >= 0 && number <= 255; }

}  // namespace

QString TextToCodes(QStringView text) {
  const QByteArray bytes = platform::EncodeText(text);
  QString codes;
  codes.reserve(bytes.size() * kGroup);
  for (const uchar byte : bytes) {
    for (const int place : {100, 10, 1}) codes += QChar('0' + byte / place % 10);
  }
  return codes;
}

QString CodesToText(QStringView codes) {
  QByteArray bytes((codes.size() + kGroup - 1) / kGroup, Qt::Uninitialized);
  char* out = bytes.data();
  for (qsizetype at = 0; at < codes.size(); at += kGroup) {
    const QStringView group = codes.sliced(at, std::min<qsizetype>(kGroup, codes.size() - at));
    int number = PlainNumber(group);
    if (number < 0) number = platform::LeadingWholeNumber(group);
    *out++ = IsByte(number) ? static_cast<char>(number) : '?';
  }
  return platform::DecodeText(bytes);
}

bool IsCharCodes(QStringView codes) {
  for (qsizetype at = 0; at < codes.size(); at += kGroup) {
    if (!IsByte(PlainNumber(codes.mid(at, kGroup)))) return false;
  }
  return true;
}

}  // namespace records
