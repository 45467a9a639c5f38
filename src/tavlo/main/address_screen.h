// The address book: sixteen text boxes and the memo.
#pragma once

#include "tavlo/main/file_screen.h"

namespace tavlo {

class AddressScreen : public FileScreen {
 public:
  explicit AddressScreen(ScreenHost& host);

 protected:
  ListRows Rows() override;
  Result<void> Show(const records::RecordFile& file) override;
  Result<platform::Path> Write(const records::RecordFile& file) override;
  // The saved address stays open.
  void AfterSave(const platform::Path& file) override { Open(file); }

 private:
  void Import();
};

}  // namespace tavlo
