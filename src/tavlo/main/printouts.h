// The organiser's printed pages. Each has the suite's name at its top left and a title at its top right.
#pragma once

#include "platform/print/printer.h"
#include "tavlo/records/agenda_record.h"
#include "tavlo/records/calendar_store.h"

namespace tavlo {

// Gets a printer for `printout`, and shows a failure.
void Print(QWidget* parent, const std::function<Result<void>(QPrinter&)>& printout);

Result<void> AgendaPrintItem(QPrinter& printer, const QString& title, const records::AgendaItem& item);
Result<void> AgendaPrintList(QPrinter& printer, const QString& title, const QStringList& rows);

struct MonthPage {
  QString heading;
  platform::Path picture;  // its place stays blank when it cannot be read
  int days;
  records::CalendarStore::Notes notes;
};
Result<void> CalendarPrint(QPrinter& printer, const std::vector<MonthPage>& months);

}  // namespace tavlo
