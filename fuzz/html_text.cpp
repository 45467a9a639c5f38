// HTML to plain text: any page gives text whose lines end in CR LF.
#include "tavlo/mail/html_text.h"

#include "fuzz.h"
#include "platform/base/text.h"

namespace {

bool EndsLinesInCrLf(const QString& text) {
  for (qsizetype at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString html = platform::DecodeText(fuzz::Input(data, size));
  fuzz::Require(EndsLinesInCrLf(mail::HTML2Text(html)), "the text's lines end in CR LF");
  fuzz::Require(EndsLinesInCrLf(mail::PlainAlternative(html)), "the alternative's lines end in CR LF");
  return 0;
}
