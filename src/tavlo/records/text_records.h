// Logbook entries, notes and to-do items. Each is a file named by the second of its making: an entry holds its text,
// a note its title and then its text, a to-do item its state ("0" open, "1" done) and then its text.
#pragma once

#include <QDateTime>

#include "tavlo/records/record_files.h"

namespace records {

// "20060908140509", that many seconds after `time`.
QString SecondStamp(const QDateTime& time, int later = 0);
// "200609.08 14:05:09", from a name that starts with such a stamp.
QString StampText(const QString& name);

// Newest first, each with its first line. With a search text, only the entries that hold it.
ListedRecords LogbookList(const platform::Path& folder, const QString& search);
Result<QString> ReadLogbookEntry(const platform::Path& file);
// Each of the three saves rewrites `file`, or else makes a new one in the folder, named by the first free second.
Result<platform::Path> LogbookSave(const platform::Path& folder, const RecordFile& file, const QDateTime& made,
                                   const QString& text);

struct Note {
  QString title;
  QString text;
};
// In order of title.
ListedRecords NotesList(const platform::Path& folder);
Result<Note> ReadNote(const platform::Path& file);
Result<platform::Path> NoteSave(const platform::Path& folder, const RecordFile& file, const QDateTime& made,
                                const Note& note);

struct TodoItem {
  bool done = false;
  QString text;
};
// Open items before done ones, as "TODO  first line" or "DONE  first line".
ListedRecords TodoList(const platform::Path& folder);
// The open items alone, by their first lines.
ListedRecords OpenTodoItems(const platform::Path& folder);
Result<TodoItem> ReadTodoItem(const platform::Path& file);
Result<platform::Path> TodoSave(const platform::Path& folder, const RecordFile& file, const QDateTime& made,
                                const TodoItem& item);

}  // namespace records
