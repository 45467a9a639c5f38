#include "tavlo/main/file_screen.h"

#include "framework/messages.h"
#include "platform/files/file_io.h"

namespace tavlo {

using framework::Succeeded;

void FileScreen::Enter() {
  LoadList();
  Open({});
}

void FileScreen::OpenNothing() {
  if (MayDropText()) Open({});
}

bool FileScreen::Save() {
  const auto file = Write(open_file_);
  if (!Succeeded(&Window(), file, "This could not be saved.")) return false;
  AfterSave(*file);
  Reload();
  return true;
}

void FileScreen::Open(records::RecordFile file) {
  if (!Succeeded(&Window(), Show(file), "This could not be opened.")) return Open({});
  open_file_ = std::move(file);
  MarkUnchanged();
}

bool FileScreen::New(QWidget& first_box) {
  if (!MayDropText()) return false;
  Open({});
  first_box.setFocus();
  return true;
}

void FileScreen::Delete() {
  if (!open_file_ || !ConfirmDelete()) return;
  if (!Succeeded(&Window(), platform::RemoveFile(*open_file_), "This could not be deleted.")) return;
  Open({});
  Reload();
}

ListRows FileScreen::RowsOf(records::ListedRecords listed, const QString& indent) {
  ListRows rows;
  rows.reserve(listed.size());
  for (records::ListedRecord& record : listed) {
    rows.push_back({indent + record.text, [this, file = std::move(record.file)] { Open(file); }});
  }
  return rows;
}

void FileScreen::Reload() {
  LoadList();
  Host().OverviewBuild();
}

}  // namespace tavlo
