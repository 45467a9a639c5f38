#include "shell/clock_text.h"

#include <QRegularExpression>
#include <cmath>

namespace shell {

namespace {

// Of tokens that start alike, the longer comes first.
const QRegularExpression& Tokens() {
  static const QRegularExpression kTokens(R"(\\.|am/pm|a/p|ampm|d{1,6}|ww?|m{1,4}|yyyy|yy?|hh?|nn?|ss?|ttttt|.)",
                                          QRegularExpression::CaseInsensitiveOption);
  return kTokens;
}

bool IsHalfDayMarker(const QString& token) { return token.size() > 2 && token.front().toLower() == 'a'; }

QString Separator(const QString& locale_format, QChar fallback) {
  const auto found = std::ranges::find_if(locale_format, [](QChar character) { return character.isPunct(); });
  return found == locale_format.end() || *found == '\'' ? fallback : *found;
}

// Weeks start on Sunday, and the first is the one that holds 1 January.
int WeekOfYear(QDate date) { return (date.dayOfYear() - 1 + QDate(date.year(), 1, 1).dayOfWeek() % 7) / 7 + 1; }

struct Moment {
  QDate date;
  QTime time;
  QLocale locale;
  bool twelve_hours;

  QString ShortDate() const { return locale.toString(date, QLocale::ShortFormat); }
  QString LongTime() const {
    return locale.toString(time, locale.timeFormat(QLocale::LongFormat).remove("(t)").remove('t').trimmed());
  }

  QString Text(const QString& written, bool after_hour) const {
    const QString token = written.toLower();
    const auto digits = [&](int number) { return QString::number(number).rightJustified(token.size(), '0'); };
    const bool morning = time.hour() < 12;
    if (token == "ampm") return morning ? locale.amText() : locale.pmText();
    if (IsHalfDayMarker(token)) return written.section('/', !morning, !morning);
    if (token == "ddddd") return ShortDate();
    if (token == "dddddd") return locale.toString(date, QLocale::LongFormat);
    if (token == "ttttt") return LongTime();
    if (token == "ww") return QString::number(WeekOfYear(date));
    switch (token.front().unicode()) {
      case 'd': return locale.toString(date, token);
      case 'w': return digits(date.dayOfWeek() % 7 + 1);
      case 'm': return after_hour && token.size() <= 2 ? digits(time.minute()) : locale.toString(date, token.toUpper());
      case 'q': return digits((date.month() + 2) / 3);
      case 'y': return token.size() == 1 ? digits(date.dayOfYear()) : locale.toString(date, token);
      case 'h': return digits(twelve_hours ? (time.hour() + 11) % 12 + 1 : time.hour());
      case 'n': return digits(time.minute());
      case 's': return digits(time.second());
      case 'c': return ShortDate() + ' ' + LongTime();
      case ':': return Separator(locale.timeFormat(QLocale::ShortFormat), ':');
      case '/': return Separator(locale.dateFormat(QLocale::ShortFormat), '/');
      case '\\': return written.mid(1);
      default: return written;
    }
  }
};

QString PatternText(const QString& pattern, const QDateTime& now, const QLocale& locale) {
  QStringList tokens;
  for (const auto& match : Tokens().globalMatch(pattern)) tokens.append(match.captured());
  const Moment moment{now.date(), now.time(), locale, std::ranges::any_of(tokens, IsHalfDayMarker)};
  QString text;
  bool after_hour = false;
  for (const QString& token : tokens) {
    text += moment.Text(token, after_hour);
    // Separators do not part the minutes from their hour.
    if (token.front().isLetter()) after_hour = token.front().toLower() == 'h';
  }
  return text;
}

QString NumberText(double number, const QLocale& locale) {
  return QString::number(number, 'g', 15).replace('.', locale.decimalPoint());
}

// A thousand to the year and thirty to every month, with the time of day in tenths.
double DayNumber(QDate date, QTime time) {
  const int day = (date.year() - 1986) * 1000 + (date.month() - 7) * 30 + (date.day() - 1);
  const double fraction = ((time.second() / 60.0 + time.minute()) / 60 + time.hour()) / 24;
  return (day + 40000) + std::nearbyint(fraction * 10) / 10;
}

double SlowDayNumber(QDate date) { return std::nearbyint(QDate(1987, 7, 15).daysTo(date) * 0.036525 + 410000) / 10; }

}  // namespace

QString ClockText(const QString& format, const QDateTime& now, const QLocale& locale) {
  if (format == "sd") return NumberText(DayNumber(now.date(), now.time()), locale) + PatternText(" hh:nn", now, locale);
  if (format == "sd1") return NumberText(SlowDayNumber(now.date()), locale);
  return PatternText(format, now, locale);
}

}  // namespace shell
