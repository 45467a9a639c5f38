#include "platform/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/text.h"

namespace platform {

std::optional<bool> ParseSwitch(QStringView text) {
  if (EqualsIgnoringCase(text.trimmed(), u"True")) return true;
  if (EqualsIgnoringCase(text.trimmed(), u"False")) return false;
  const auto number = ParseDecimal(text);
  return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<double> ParseDecimal(QStringView text) {
  bool converted = false;
  const double number = text.trimmed().toDouble(&converted);
  return converted && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<int> ParseWholeNumber(QStringView text) {
  const auto number = ParseDecimal(text);
  if (!number || std::abs(*number) > std::numeric_limits<int>::max()) return std::nullopt;
  return RoundToWhole(*number);
}

double LeadingNumber(QStringView text) {
  std::string digits;
  for (const QChar character : text) {
    if (character != ' ' && character != '\t' && character != '\n') digits += character.toUpper().toLatin1();
  }
  const char* at = digits.data();
  const char* end = at + digits.size();
  if (digits.starts_with("&H") || digits.starts_with("&O")) {
    quint32 number = 0;
    std::from_chars(at + 2, end, number, digits[1] == 'H' ? 16 : 8);
    return number;
  }
  const bool negative = *at == '-';
  if (negative || *at == '+') ++at;
  double number = 0;
  if (*at == '.' || (*at >= '0' && *at <= '9')) std::from_chars(at, end, number);
  return negative ? -number : number;
}

int LeadingWholeNumber(QStringView text) { return RoundToWhole(LeadingNumber(text)); }

int RoundToWhole(double number) {
  constexpr double kLargest = std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(std::clamp(number, -kLargest, kLargest)));
}

}  // namespace platform
