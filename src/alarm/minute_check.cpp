#include "alarm/minute_check.h"

#include "tavlo/records/agenda_views.h"

namespace alarms {

QStringList MinuteCheck::DueLines(const QDateTime& now) {
  const QString minute = records::MinuteStamp(now);
  if (std::exchange(checked_, minute) == minute) return {};
  QStringList due;
  for (const records::Occurrence& occurrence : records::ComingWeek(agenda_.AgendaLoad(), now.date())) {
    if (occurrence.line.startsWith(minute)) due.append(occurrence.line);
  }
  return due;
}

}  // namespace alarms
