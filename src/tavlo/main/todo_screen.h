// The to-do list: the memo holds an item's text, and the button of kind "BD" shows while the item is not done.
#pragma once

#include "tavlo/main/file_screen.h"

namespace tavlo {

class TodoScreen : public FileScreen {
 public:
  explicit TodoScreen(ScreenHost& host);

  ListRows OverviewRows() override;

 protected:
  ListRows Rows() override;
  Result<void> Show(const records::RecordFile& file) override;
  Result<platform::Path> Write(const records::RecordFile& file) override;

 private:
  platform::Path Folder() const { return Folders().Folder(records::DataFolders::Kind::Todo); }
  void MarkOpenTodoItemDone();
  void DeleteOpenTodoItem();

  bool done_ = false;
};

}  // namespace tavlo
