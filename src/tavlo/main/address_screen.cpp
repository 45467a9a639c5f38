#include "tavlo/main/address_screen.h"

#include "tavlo/main/address_exchange.h"
#include "tavlo/records/address_book.h"

namespace tavlo {

using namespace records;

AddressScreen::AddressScreen(ScreenHost& host) : FileScreen(host, "Address", kAddressBoxes) {
  AddCommands({
      {"ADDRESSADD", [this] { New(Elements().TextBox(1)); }},
      {"ADDRESSSAVE", [this] { Save(); }},
      {"ADDRESSDELETE", [this] { Delete(); }},
      {"ADDRESSCANCEL", [this] { Cancel(); }},
      {"ADDRESSIMPORT", [this] { Import(); }},
      {"ADDRESSEXPORT", [this] { AddressExport(Window(), Folders().AddressFolder()); }},
  });
}

ListRows AddressScreen::Rows() { return RowsOf(AddressList(Folders().AddressFolder())); }

Result<void> AddressScreen::Show(const RecordFile& file) {
  const AddressRecord record = file ? TRY(AddressReadRecord(*file)) : AddressRecord();
  for (int box = 0; box < kAddressBoxes; ++box) ShowText(Elements().TextBox(box + 1), record.fields[box]);
  Elements().Memo().setPlainText(record.memo);
  return {};
}

Result<platform::Path> AddressScreen::Write(const RecordFile& file) {
  AddressRecord record{.memo = TextOf(Elements().Memo())};
  for (int box = 0; box < kAddressBoxes; ++box) record.fields[box] = Elements().TextBox(box + 1).text();
  return AddressSave(Folders().AddressFolder(), file, record);
}

void AddressScreen::Import() {
  if (!MayDropText()) return;
  Open({});
  AddressImport(Window(), Folders().AddressFolder());
  LoadList();
}

}  // namespace tavlo
