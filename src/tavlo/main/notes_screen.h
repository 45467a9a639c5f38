// The notes: text box 1 holds a note's title, the memo its text.
#pragma once

#include "tavlo/main/file_screen.h"

namespace tavlo {

class NotesScreen : public FileScreen {
 public:
  explicit NotesScreen(ScreenHost& host);

 protected:
  ListRows Rows() override;
  Result<void> Show(const records::RecordFile& file) override;
  Result<platform::Path> Write(const records::RecordFile& file) override;

 private:
  platform::Path Folder() const { return Folders().Folder(records::DataFolders::Kind::Notes); }
  void DeleteOpenNote();
};

}  // namespace tavlo
