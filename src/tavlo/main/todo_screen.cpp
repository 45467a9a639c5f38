#include "tavlo/main/todo_screen.h"

#include "tavlo/records/text_records.h"

namespace tavlo {

using namespace records;

TodoScreen::TodoScreen(ScreenHost& host) : FileScreen(host, "Todo", 0) {
  AddCommands({
      {"TODOADD", [this] { New(Elements().Memo()); }},
      {"TODOCANCEL", [this] { Cancel(); }},
      {"TODOSAVE", [this] { Save(); }},
      {"TODODELETE", [this] { DeleteOpenTodoItem(); }},
      {"TODODONE", [this] { MarkOpenTodoItemDone(); }},
  });
}

ListRows TodoScreen::OverviewRows() {
  ListRows rows = RowsOf(OpenTodoItems(Folder()), "  ");
  rows.insert(rows.begin(), OverviewHeading("textB", rows.size()));
  return rows;
}

ListRows TodoScreen::Rows() { return RowsOf(TodoList(Folder())); }

Result<void> TodoScreen::Show(const RecordFile& file) {
  const TodoItem item = file ? TRY(ReadTodoItem(*file)) : TodoItem();
  done_ = item.done;
  Elements().Memo().setPlainText(item.text);
  if (QWidget* done_button = Elements().RoleButton("BD")) done_button->setVisible(file && !done_);
  return {};
}

Result<platform::Path> TodoScreen::Write(const RecordFile& file) {
  return TodoSave(Folder(), file, Now(), {done_, TextOf(Elements().Memo())});
}

void TodoScreen::MarkOpenTodoItemDone() {
  if (!OpenFile() || std::exchange(done_, true)) return;
  if (!Save()) done_ = false;
}

void TodoScreen::DeleteOpenTodoItem() {
  if (!TextOf(Elements().Memo()).isEmpty()) Delete();
}

}  // namespace tavlo
