// An editor screen whose records are the files of a folder.
#pragma once

#include "tavlo/main/editor_screen.h"
#include "tavlo/records/record_files.h"

namespace tavlo {

class FileScreen : public EditorScreen {
 public:
  using EditorScreen::EditorScreen;

  void Enter() override;
  void OpenNothing() override;

 protected:
  virtual ListRows Rows() = 0;
  // Fills the editor from the file, or empties it. A failure leaves it alone.
  virtual Result<void> Show(const records::RecordFile& file) = 0;
  // Saves the editor's content to the file, or to a new one.
  virtual Result<platform::Path> Write(const records::RecordFile& file) = 0;
  // Empties the editor.
  virtual void AfterSave(const platform::Path&) { Open({}); }

  bool Save() override;
  void ForgetRecord() override { open_file_.reset(); }

  const records::RecordFile& OpenFile() const { return open_file_; }
  void Open(records::RecordFile file);
  // False when the user chose to keep what is in the editor.
  bool New(QWidget& first_box);
  void Cancel() { Open(open_file_); }
  void Delete();
  void LoadList() { Elements().List().SetRows(Rows()); }
  // A row for each, which opens it.
  ListRows RowsOf(records::ListedRecords listed, const QString& indent = {});

 private:
  void Reload();

  records::RecordFile open_file_;
};

}  // namespace tavlo
