// The agenda as the lists, the printouts and the alarm see it: weekly items placed on their days, all in order of time.
#pragma once

#include "tavlo/records/agenda_record.h"
#include "tavlo/records/agenda_store.h"

namespace records {

struct Occurrence {
  QString line;  // the record; a weekly one has this occurrence's date in its From and To
  AgendaEntry entry;
};
using Occurrences = std::vector<Occurrence>;

// Dated items of today and the seven days after it; weekly items on today and the six days after it.
Occurrences ComingWeek(const AgendaEntries& entries, QDate today);
// Every dated item from today on, and the weekly items of the coming week. Equal lines count once.
Occurrences PresentAgenda(const AgendaEntries& entries, QDate today);
// Dated items before today, newest first.
Occurrences PastAgenda(const AgendaEntries& entries, QDate today);

// "200612.25 Monday", for the day on which the line starts.
QString DayHeader(const QString& line);
bool StartOnSameDay(const QString& line, const QString& other);
// "    09:05-10:00 2   Dentist"
enum class AboutText { FirstLine, Whole };
QString ItemRow(const QString& line, AboutText about);

// The item's fields, with About wrapped at 80 columns.
QStringList ItemPrintRows(const AgendaItem& item);

}  // namespace records
