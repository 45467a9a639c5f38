#include "tavlo/records/agenda_record.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace records {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;

// The nearest time that a stamp, with its four digits for the year, can hold.
QDateTime Stampable(const QDateTime& time) {
  return std::clamp(time, QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
                    QDateTime(QDate(9999, 12, 31), QTime(23, 59), Qt::UTC));
}

QDateTime Stepped(const QDateTime& time, Spinner spinner, int step) {
  switch (spinner) {
    case Spinner::Day: return time.addDays(step);
    case Spinner::Month: return time.addMonths(step);
    case Spinner::Year: return time.addYears(step);
    case Spinner::StartHour:
    case Spinner::EndHour: return time.addSecs(step * kHour);
    default: return time.addSecs(step * kMinute);
  }
}

}  // namespace

QDateTime StampTime(QStringView stamp, QDate today) {
  const auto part = [stamp](int at, int length) { return platform::LeadingWholeNumber(stamp.mid(at, length)); };
  const int year = part(0, 4), month = part(4, 2), day = part(6, 2);
  const QDate date = year == 0 && month == 0 && day == 0
                         ? today
                         : QDate(std::max(year, 1), 1, 1).addMonths(month - 1).addDays(day - 1);
  return Stampable(QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(part(8, 2) * kHour + part(10, 2) * kMinute));
}

AgendaItem NewAgendaItem(const QDateTime& now) {
  const QDateTime from(now.date(), now.time(), Qt::UTC);
  return {.From = from, .To = from.addSecs(kHour)};
}

AgendaItem AgendaParseRecord(QStringView record, QDate today) {
  const QList<QStringView> fields = record.split(kSeparator);
  // What follows the last separator is no field.
  const auto flag = [&](int index) { return index < fields.size() - 1 && fields[index] != u"0"; };
  using namespace agenda_field;
  AgendaItem item{.From = StampTime(fields.value(kFrom), today),
                  .To = StampTime(fields.value(kTo), today),
                  .About = fields.value(kAbout).toString(),
                  .Weekly = flag(kWeekly),
                  .Priority = platform::LeadingWholeNumber(fields.value(kPriority))};
  for (int day = 0; day < std::ssize(item.DayFlags); ++day) item.DayFlags[day] = flag(kFirstDay + day);
  return item;
}

QString AgendaRecord(const AgendaItem& item) {
  const auto stamp = [&](const QDateTime& time) {
    return item.Weekly ? "00000000" + time.toString("HHmm") : MinuteStamp(time);
  };
  QStringList fields = {stamp(item.From), stamp(item.To), platform::WithCrLf(item.About).remove(kSeparator),
                        item.Weekly ? "1" : "0", QString::number(item.Priority)};
  for (const bool ticked : item.DayFlags) fields.append(item.Weekly && ticked ? "1" : "0");
  return fields.join(kSeparator) + kSeparator;
}

QString MinuteStamp(const QDateTime& time) { return time.toString("yyyyMMddHHmm"); }

void SpinAgendaTime(AgendaItem& item, Spinner spinner, int step) {
  const bool end_only = spinner == Spinner::EndHour || spinner == Spinner::EndMinute;
  const QDateTime from = end_only ? item.From : Stepped(item.From, spinner, step);
  const QDateTime to = Stepped(item.To, spinner, step);
  if (Stampable(from) != from || Stampable(to) != to) return;
  item.From = from;
  item.To = to;
  const bool may_shorten = end_only ? step < 0 : spinner == Spinner::Month || spinner == Spinner::Year;
  if (may_shorten) item.To = std::max(item.To, item.From);
}

}  // namespace records
