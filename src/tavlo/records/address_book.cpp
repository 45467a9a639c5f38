#include "tavlo/records/address_book.h"

#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "tavlo/records/char_codes.h"

namespace records {

using namespace platform;

namespace {

constexpr std::array<int, kAddressBoxes> kBoxOfLine = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 12, 13};

Result<qint64> NextNumber(const Path& folder) {
  qint64 next = 0;
  for (const FolderEntry& file : TRY(ListFiles(folder))) {
    next = std::max(next, qint64{platform::LeadingWholeNumber(file.name)} + 1);
  }
  return next;
}

Result<Path> CreateAddress(const Path& folder, qint64 number, const AddressRecord& record, bool sync) {
  const auto name = [number](int later) { return QString::number(number + later) + ".dat"; };
  return CreateRecord(folder, name, record.FileContent(), sync);
}

}  // namespace

AddressRecord AddressRecord::FromLines(const QStringList& lines) {
  AddressRecord record{.memo = CodesToText(lines.value(kAddressBoxes))};
  for (int line = 0; line < kAddressBoxes; ++line) record.fields[kBoxOfLine[line]] = lines.value(line);
  return record;
}

QString AddressRecord::FileContent() const {
  QString content;
  for (const int box : kBoxOfLine) content += AsOneLine(fields[box]) + '\n';
  return content + TextToCodes(WithCrLf(memo)) + '\n';
}

ListedRecords AddressList(const Path& folder) {
  return SortedByText(ListRecords(folder, [](const QString& content) { return LineOf(content, 0); }));
}

Result<AddressRecord> AddressReadRecord(const Path& file) {
  return AddressRecord::FromLines(SplitLines(TRY(ReadTextFile(file))));
}

Result<Path> AddressSave(const Path& folder, const RecordFile& file, const AddressRecord& record) {
  if (!file) return CreateAddress(folder, TRY(NextNumber(folder)), record, true);
  TRY(SaveTextFile(*file, record.FileContent()));
  return *file;
}

// All of them or none: the records wait under hidden names until every one is written.
Result<void> AddAddresses(const Path& folder, const std::vector<AddressRecord>& addresses) {
  FileChanges changes = TRY(FileChanges::Begin(folder));
  return changes.Settle([&]() -> Result<void> {
    std::vector<Path> made;
    for (const AddressRecord& record : addresses) {
      made.push_back(TRY(changes.HiddenName()));
      TRY(SaveTextFile(made.back(), record.FileContent(), {.replace = false, .sync = false, .shown_as = folder}));
    }
    for (const Path& file : made) SyncToDisk(file);
    qint64 number = TRY(NextNumber(folder));
    for (const Path& file : made) {
      Path name;
      do {
        name = folder / (std::to_string(number++) + ".dat");
      } while (std::filesystem::exists(std::filesystem::symlink_status(name)));
      TRY(changes.Move(file, name));
    }
    return {};
  }());
}

}  // namespace records
