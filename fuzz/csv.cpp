// Address CSV: a file is read into addresses whatever it holds, and addresses that are exported, stored and read
// again are the same addresses.
#include <QSet>

#include "fuzz.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"
#include "tavlo/records/address_csv.h"

using namespace records;

namespace {

constexpr qsizetype kMostAddresses = 8;

ImportMapping InOrder() {
  ImportMapping mapping;
  for (int box = 0; box <= kAddressBoxes; ++box) mapping[box] = box;
  return mapping;
}

std::vector<AddressRecord> Read(const platform::Path& file) {
  const auto table = ReadCsv(file);
  return table ? MapRows(*table, InOrder()) : std::vector<AddressRecord>();
}

// Quotation marks are never doubled, so a value cannot hold one and a separator both; the export writes the memo on
// one line.
bool Exportable(const AddressRecord& record) {
  const auto plain = [](const QString& value) { return !value.contains('"'); };
  return std::ranges::all_of(record.fields, plain) && plain(record.memo) && !record.memo.contains('\r');
}

QList<QString> Sorted(const std::vector<AddressRecord>& records) {
  QList<QString> texts;
  for (const AddressRecord& record : records) texts.append(record.FileContent());
  std::ranges::sort(texts);
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::Path& scratch = fuzz::EmptyScratch();
  fuzz::Require(bool(platform::SaveFile(scratch / "in.csv", fuzz::Input(data, size).toByteArray(), {.sync = false})),
                "the input is saved");
  std::vector<AddressRecord> addresses = Read(scratch / "in.csv");
  std::erase_if(addresses, [](const AddressRecord& record) { return !Exportable(record); });
  if (addresses.size() > kMostAddresses) addresses.resize(kMostAddresses);

  const platform::Path folder = scratch / "addresses";
  fuzz::Require(platform::MakeFolder(folder) && AddAddresses(folder, addresses), "the addresses are stored");
  fuzz::Require(bool(ExportAddresses(folder, "Name;Memo", scratch / "out.csv")), "the addresses are exported");
  fuzz::Require(Sorted(Read(scratch / "out.csv")) == Sorted(addresses), "exported addresses read back");
  return 0;
}
