#include "tavlo/main/logbook_screen.h"

#include "framework/label_text.h"
#include "tavlo/records/text_records.h"

namespace tavlo {

using namespace records;

namespace {

QString StampOf(const platform::Path& file) { return StampText(platform::PathText(file.filename())); }

}  // namespace

LogbookScreen::LogbookScreen(ScreenHost& host) : FileScreen(host, "Logbook", 0) {
  AddCommands({
      {"LOGADD", [this] { NewLogbookEntry(); }},
      {"LOGCANCEL", [this] { CancelLogbookEdit(); }},
      {"LOGSAVE", [this] { Save(); }},
      {"LOGDELETE", [this] { Delete(); }},
      {"LOGSEARCH", [this] { SearchLogbook(Elements().TextBox(1).text()); }},
      {"LOGSHOWALL", [this] { SearchLogbook({}); }},
  });
}

void LogbookScreen::Enter() {
  FileScreen::Enter();
  QLineEdit& search = Elements().TextBox(1);
  QObject::connect(&search, &QLineEdit::returnPressed, &search,
                   [this, &search] { Window().RunExclusively([&] { SearchLogbook(search.text()); }); });
}

ListRows LogbookScreen::Rows() { return RowsHolding({}); }

Result<void> LogbookScreen::Show(const RecordFile& file) {
  const QString text = file ? TRY(ReadLogbookEntry(*file)) : QString();
  Elements().Memo().setPlainText(text);
  framework::ShowLabelText(Elements().FirstLabel(), file ? StampOf(*file) : QString());
  stamped_.reset();
  return {};
}

Result<platform::Path> LogbookScreen::Write(const RecordFile& file) {
  return LogbookSave(Folder(), file, stamped_.value_or(Now()), TextOf(Elements().Memo()));
}

ListRows LogbookScreen::RowsHolding(const QString& search) {
  ListRows rows;
  for (const ListedRecord& entry : LogbookList(Folder(), search)) {
    const auto open = [this, file = entry.file.native()] { Open(file); };
    rows.push_back({StampOf(entry.file), open, true});
    rows.push_back({"   " + entry.text, open});
  }
  return rows;
}

void LogbookScreen::NewLogbookEntry() {
  if (New(Elements().Memo())) Stamp();
}

void LogbookScreen::CancelLogbookEdit() {
  const bool was_stamped = stamped_.has_value();
  Cancel();
  if (was_stamped) Stamp();
}

void LogbookScreen::SearchLogbook(const QString& search) {
  if (!MayDropText()) return;
  Open({});
  Elements().List().SetRows(RowsHolding(search));
}

void LogbookScreen::Stamp() {
  stamped_ = Now();
  framework::ShowLabelText(Elements().FirstLabel(), StampText(SecondStamp(*stamped_)));
}

}  // namespace tavlo
