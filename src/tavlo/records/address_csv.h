// Addresses as separated values. A row is one line; quotation marks shield a separator and are never doubled.
#pragma once

#include "tavlo/records/address_book.h"

namespace records {

struct CsvTable {
  QStringList header;
  std::vector<QStringList> rows;
};

// For each of the sixteen boxes and then the memo, the column that feeds it, from 0; -1 for none.
using ImportMapping = std::array<int, kAddressBoxes + 1>;

// The separator is ";" when the header holds one, else ",".
Result<CsvTable> ReadCsv(const platform::Path& file);
// Rows that would give an empty address are left out.
std::vector<AddressRecord> MapRows(const CsvTable& table, const ImportMapping& mapping);

// The header line as it is, then every address of the folder in order of name.
Result<void> ExportAddresses(const platform::Path& folder, const QString& header, const platform::Path& file);

}  // namespace records
