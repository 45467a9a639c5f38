#include "tavlo/records/text_records.h"

#include "platform/base/text.h"
#include "platform/files/file_io.h"

namespace records {

using namespace platform;

namespace {

bool IsOpen(const QString& content) { return content.startsWith('0'); }

// Every line comes with its line end, the last one too.
QString TextFromLine(const QString& content, int first) {
  const QStringList lines = SplitLines(content).mid(first);
  return lines.isEmpty() ? QString() : lines.join('\n') + '\n';
}

Result<Path> Save(const Path& folder, const RecordFile& file, const QDateTime& made, const char* extension,
                  const QString& head, const QString& text) {
  const QString content = head + (text.isEmpty() ? "---" : text) + '\n';
  if (!file)
    return CreateRecord(
        folder, [&](int later) { return SecondStamp(made, later) + extension; }, content);
  TRY(SaveTextFile(*file, content));
  return *file;
}

}  // namespace

QString SecondStamp(const QDateTime& time, int later) { return time.addSecs(later).toString("yyyyMMddHHmmss"); }

QString StampText(const QString& name) {
  const auto part = [&](int at, int length) { return QStringView(name).mid(at, length); };
  return QStringLiteral("%1.%2 %3:%4:%5").arg(part(0, 6), part(6, 2), part(8, 2), part(10, 2), part(12, 2));
}

ListedRecords LogbookList(const Path& folder, const QString& search) {
  ListedRecords listed = ListRecords(folder, [&](const QString& content) {
    const bool wanted = search.isEmpty() || SplitLines(content).join(QString()).contains(search, Qt::CaseInsensitive);
    return wanted ? std::optional(LineOf(content, 0)) : std::nullopt;
  });
  std::ranges::reverse(listed);
  return listed;
}

Result<QString> ReadLogbookEntry(const Path& file) { return TextFromLine(TRY(ReadTextFile(file)), 0); }

Result<Path> LogbookSave(const Path& folder, const RecordFile& file, const QDateTime& made, const QString& text) {
  return Save(folder, file, made, ".log", {}, text);
}

ListedRecords NotesList(const Path& folder) {
  return SortedByText(ListRecords(folder, [](const QString& content) { return LineOf(content, 0); }));
}

Result<Note> ReadNote(const Path& file) {
  const QString content = TRY(ReadTextFile(file));
  return Note{LineOf(content, 0), TextFromLine(content, 1)};
}

Result<Path> NoteSave(const Path& folder, const RecordFile& file, const QDateTime& made, const Note& note) {
  return Save(folder, file, made, ".not", (note.title.isEmpty() ? "New Note" : AsOneLine(note.title)) + '\n',
              note.text);
}

ListedRecords TodoList(const Path& folder) {
  ListedRecords listed = SortedByText(ListRecords(
      folder, [](const QString& content) { return (IsOpen(content) ? "TODO  " : "DONE  ") + LineOf(content, 1); }));
  std::stable_partition(listed.begin(), listed.end(),
                        [](const ListedRecord& item) { return item.text.startsWith(u"TODO"); });
  return listed;
}

ListedRecords OpenTodoItems(const Path& folder) {
  return SortedByText(ListRecords(folder, [](const QString& content) {
    return IsOpen(content) ? std::optional(LineOf(content, 1)) : std::nullopt;
  }));
}

Result<TodoItem> ReadTodoItem(const Path& file) {
  const QString content = TRY(ReadTextFile(file));
  return TodoItem{!IsOpen(content), TextFromLine(content, 1)};
}

Result<Path> TodoSave(const Path& folder, const RecordFile& file, const QDateTime& made, const TodoItem& item) {
  return Save(folder, file, made, ".tod", item.done ? "1\n" : "0\n", item.text);
}

}  // namespace records
