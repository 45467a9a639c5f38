// calendar.ini: one note for each day of any year, under [CALENDAR] "MMDD", as character codes.
#pragma once

#include <map>

#include "platform/files/ini_file.h"

namespace records {

inline constexpr int kLongestMonth = 31;

// February always has 29 days.
int MonthLength(int month);
// "0307" for 7 March.
QString DayKey(int month, int day);

class CalendarStore {
 public:
  using Notes = std::map<int, QString>;  // by day

  explicit CalendarStore(const platform::SuitePath& file) : file_(file) {}

  // The days of the month that have a note.
  Notes NotesOf(int month) const;
  // All in one write. An emptied note keeps its key.
  Result<void> SaveNotes(int month, const Notes& notes);

 private:
  platform::IniFile file_;
};

}  // namespace records
