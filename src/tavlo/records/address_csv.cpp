#include "tavlo/records/address_csv.h"

#include "platform/base/text.h"
#include "platform/files/file_io.h"

namespace records {

using namespace platform;

namespace {

QStringList CutRow(const QString& row, QChar separator) {
  QStringList columns = {QString()};
  bool quoted = false;
  for (const QChar character : row) {
    if (character == '"') quoted = !quoted;
    if (character == separator && !quoted) {
      columns.emplace_back();
    } else {
      columns.back() += character;
    }
  }
  for (QString& column : columns) {
    if (column.size() >= 2 && column.front() == '"' && column.back() == '"') column = column.mid(1).chopped(1);
  }
  return columns;
}

QString Shielded(const QString& value) { return value.contains(';') ? '"' + value + '"' : value; }

}  // namespace

Result<CsvTable> ReadCsv(const Path& file) {
  QStringList lines = SplitLines(TRY(ReadTextFile(file)));
  if (lines.isEmpty()) return Error{PathText(file) + ": the file is empty"};
  const QChar separator = lines.front().contains(';') ? ';' : ',';
  CsvTable table{.header = CutRow(lines.takeFirst(), separator)};
  for (const QString& line : lines) {
    if (line.count(' ') < line.size()) table.rows.push_back(CutRow(line, separator));
  }
  return table;
}

std::vector<AddressRecord> MapRows(const CsvTable& table, const ImportMapping& mapping) {
  std::vector<AddressRecord> addresses;
  for (const QStringList& row : table.rows) {
    AddressRecord record{.memo = row.value(mapping.back())};
    for (int box = 0; box < kAddressBoxes; ++box) record.fields[box] = row.value(mapping[box]);
    if (record != AddressRecord()) addresses.push_back(std::move(record));
  }
  return addresses;
}

Result<void> ExportAddresses(const Path& folder, const QString& header, const Path& file) {
  // The list passes over what it cannot read, and an export that lacks somebody must not look complete.
  for (const FolderEntry& address : TRY(ListFiles(folder))) TRY(ReadFileStart(address.path, 1));
  QString text = header + '\n';
  for (const ListedRecord& listed : AddressList(folder)) {
    AddressRecord record = TRY(AddressReadRecord(listed.file));
    for (const QString& field : record.fields) text += Shielded(field) + ';';
    text += Shielded(record.memo.replace('\r', ' ').remove('\n')) + '\n';
  }
  return SaveTextFile(file, text);
}

}  // namespace records
