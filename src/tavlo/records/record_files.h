// What the address book, the logbook, the notes and the to-do list share: a folder with one text file for each record.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "platform/files/atomic_file.h"

namespace records {

// The file of a record, or nothing for a record that is not saved yet.
using RecordFile = std::optional<platform::Path>;

struct ListedRecord {
  platform::Path file;
  QString text;
};
using ListedRecords = std::vector<ListedRecord>;

// Every readable file of the folder, in order of name, with the text that `summarise` makes of its content. A file of
// which it makes nothing is left out.
ListedRecords ListRecords(const platform::Path& folder,
                          const std::function<std::optional<QString>(const QString& content)>& summarise);
// Without regard to case; equal texts keep their order.
ListedRecords SortedByText(ListedRecords listed);

// Lines count from 0, and one that the text lacks is empty.
QString LineOf(QStringView text, int number);
// For a field that has one line of the file: a pasted line break would shift all that follow.
QString AsOneLine(QString text);

// Saves under the first of `name(0)`, `name(1)`, ... that is free.
Result<platform::Path> CreateRecord(const platform::Path& folder, const std::function<QString(int)>& name,
                                    const QString& content, bool sync = true);

}  // namespace records
