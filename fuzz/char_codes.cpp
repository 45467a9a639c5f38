// The text rule and the character codes built on it: any text comes back as it went in.
#include "tavlo/records/char_codes.h"

#include "fuzz.h"
#include "platform/base/text.h"

using namespace platform;

namespace {

void RoundTrip(const QString& text) {
  for (const Encoding preferred : {Encoding::Windows1252, Encoding::Utf8, Encoding::Utf8WithMark}) {
    fuzz::Require(DecodeText(EncodeText(text, preferred)) == text, "text is read as it was written");
  }
  const QString codes = records::TextToCodes(text);
  fuzz::Require(records::IsCharCodes(codes), "written codes are recognised as codes");
  fuzz::Require(records::CodesToText(codes) == text, "codes are read as the text they were made from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes = fuzz::Input(data, size);
  RoundTrip(DecodeText(bytes));
  // The same bytes as UTF-16, where that is text.
  const QStringView units(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  if (units.isValidUtf16()) RoundTrip(units.toString());

  const QString codes = QString::fromLatin1(bytes);
  (void)records::CodesToText(codes);
  if (records::IsCharCodes(codes)) fuzz::Require(codes.size() % 3 == 0, "codes come in groups of three");
  return 0;
}
