#include "tavlo/records/calendar_store.h"

#include <QDate>

#include "tavlo/records/char_codes.h"

namespace records {

int MonthLength(int month) {
  constexpr int kLeapYear = 2000;
  return QDate(kLeapYear, month, 1).daysInMonth();
}

QString DayKey(int month, int day) { return platform::NumberedKey(month) + platform::NumberedKey(day); }

CalendarStore::Notes CalendarStore::NotesOf(int month) const {
  const auto document = file_.Read();
  Notes notes;
  for (int day = 1; day <= MonthLength(month); ++day) {
    const QString codes = document->Value("CALENDAR", DayKey(month, day)).value_or(QString());
    if (!codes.isEmpty()) notes[day] = CodesToText(codes);
  }
  return notes;
}

Result<void> CalendarStore::SaveNotes(int month, const Notes& notes) {
  return file_.Edit([&](platform::IniDocument& document) -> Result<void> {
    for (const auto& [day, note] : notes) TRY(document.Set("CALENDAR", DayKey(month, day), TextToCodes(note)));
    return {};
  });
}

}  // namespace records
