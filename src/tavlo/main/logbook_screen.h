// The logbook: the first label shows an entry's stamp and the memo its text; text box 1 is for searching.
#pragma once

#include "tavlo/main/file_screen.h"

namespace tavlo {

class LogbookScreen : public FileScreen {
 public:
  explicit LogbookScreen(ScreenHost& host);

  void Enter() override;

 protected:
  ListRows Rows() override;
  Result<void> Show(const records::RecordFile& file) override;
  Result<platform::Path> Write(const records::RecordFile& file) override;

 private:
  platform::Path Folder() const { return Folders().Folder(records::DataFolders::Kind::Logbook); }
  ListRows RowsHolding(const QString& search);
  void NewLogbookEntry();
  void CancelLogbookEdit();
  void SearchLogbook(const QString& search);
  void Stamp();

  std::optional<QDateTime> stamped_;  // when the new entry in the editor was begun
};

}  // namespace tavlo
