// One agenda item, and the text it is stored as: From, To, About, weekly flag, priority and the seven day flags, each
// followed by the separator. From and To are "YYYYMMDDHHNN"; a weekly item has zeros for the date.
#pragma once

#include <QDateTime>
#include <array>

namespace records {

inline constexpr QChar kSeparator = u'\1';
// The fields of a record, in order; the day flags follow the priority.
namespace agenda_field {
enum : int { kFrom, kTo, kAbout, kWeekly, kPriority, kFirstDay };
}
inline constexpr int kHighestPriority = 7;

struct AgendaItem {
  // What a wall clock shows, held as UTC so that no hour is skipped or repeated when summer time changes.
  QDateTime From;
  QDateTime To;
  QString About;
  bool Weekly = false;
  int Priority = 0;
  std::array<bool, 7> DayFlags{};  // Monday first
};

// From `now` to an hour later.
AgendaItem NewAgendaItem(const QDateTime& now);
// A weekly record is placed on `today`. Fields that a damaged record lacks are empty or clear.
AgendaItem AgendaParseRecord(QStringView record, QDate today);
QString AgendaRecord(const AgendaItem& item);
// "YYYYMMDDHHNN"
QString MinuteStamp(const QDateTime& time);
// A stamp as the editor takes it: parts beyond their range carry over, so 30 February is 2 March and hour 24 the next
// day, and zeros for the whole date are `today`.
QDateTime StampTime(QStringView stamp, QDate today);

enum class Spinner { Day, Month, Year, StartHour, StartMinute, EndHour, EndMinute };
// The end spinners change the item's length, the others move it. To never comes to lie before From by a step.
void SpinAgendaTime(AgendaItem& item, Spinner spinner, int step);

}  // namespace records
