// Moves the records of the old single-file store, tavlo-data.ini, into the data folders.
//
// Its [CALENDAR] is that of calendar.ini. The other sections have a count "ID" and the keys "1" to that count, as
// character codes: [AGENDA] an agenda record; [BOOK] seventeen fields, each followed by the separator; [LOG] a
// fourteen-digit stamp, one character and the text; [NOTES] title, separator, text; [TODO] state, separator, text.
#pragma once

#include "tavlo/records/data_folders.h"

namespace records {

// Nothing is overwritten, and only what has arrived leaves the old store, so a run that failed can be repeated. Damaged
// entries, and notes for a day that has another note, stay behind without counting as a failure.
Result<void> MigrateOldStore(const DataFolders& folders);

}  // namespace records
