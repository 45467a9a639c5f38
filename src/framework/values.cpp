#include "framework/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/text.h"

namespace framework {
namespace {

constexpr int kFarthest = 16000;

int Length(int written, int start, int whole) { return std::clamp(whole + written - start, 0, kFarthest); }

}  // namespace

std::optional<bool> ParseSwitch(QStringView text) {
  if (platform::EqualsIgnoringCase(text.trimmed(), u"True")) return true;
  if (platform::EqualsIgnoringCase(text.trimmed(), u"False")) return false;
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

std::optional<QRect> Fields::Rectangle(int first) const {
  if (Count() < first + 3) return std::nullopt;
  const auto pixels = [&](int offset) { return std::clamp(Number(first + offset), -kFarthest, kFarthest); };
  return QRect(pixels(0), pixels(1), pixels(2), pixels(3));
}

QRect FromFarEdges(QRect written, QSize area) {
  return written.translated(written.x() < 0 ? area.width() : 0, written.y() < 0 ? area.height() : 0);
}

QRect ReachingEdges(QRect written, QSize area, int smallest) {
  if (written.width() < smallest) written.setWidth(Length(written.width(), written.x(), area.width()));
  if (written.height() < smallest) written.setHeight(Length(written.height(), written.y(), area.height()));
  return written;
}

QRect SizedOnScreen(QRect written, QSize screen) {
  if (written.width() == 0) written.setWidth(screen.width());
  if (written.height() == 0) written.setHeight(screen.height());
  return ReachingEdges(written, screen);
}

QString SharpTwinName(const QString& picture) {
  const qsizetype folder_end = std::max(picture.lastIndexOf('\\'), picture.lastIndexOf('/'));
  const qsizetype dot = picture.lastIndexOf('.');
  return QString(picture).insert(dot > folder_end ? dot : picture.size(), u"@2x");
}

}  // namespace framework
