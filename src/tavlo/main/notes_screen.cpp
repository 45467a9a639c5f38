#include "tavlo/main/notes_screen.h"

#include "tavlo/records/text_records.h"

namespace tavlo {

using namespace records;

NotesScreen::NotesScreen(ScreenHost& host) : FileScreen(host, "Notes", 1) {
  AddCommands({
      {"NOTEADD", [this] { New(Elements().TextBox(1)); }},
      {"NOTECANCEL", [this] { Cancel(); }},
      {"NOTESAVE", [this] { Save(); }},
      {"NOTEDELETE", [this] { DeleteOpenNote(); }},
  });
}

ListRows NotesScreen::Rows() { return RowsOf(NotesList(Folder())); }

Result<void> NotesScreen::Show(const RecordFile& file) {
  const Note note = file ? TRY(ReadNote(*file)) : Note();
  ShowText(Elements().TextBox(1), note.title);
  Elements().Memo().setPlainText(note.text);
  return {};
}

Result<platform::Path> NotesScreen::Write(const RecordFile& file) {
  return NoteSave(Folder(), file, Now(), {Elements().TextBox(1).text(), TextOf(Elements().Memo())});
}

void NotesScreen::DeleteOpenNote() {
  if (!Elements().TextBox(1).text().isEmpty()) Delete();
}

}  // namespace tavlo
