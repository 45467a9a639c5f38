// The address book: a file "N.dat" for each person, with sixteen lines of text and then the memo as character codes.
#pragma once

#include <array>

#include "tavlo/records/record_files.h"

namespace records {

inline constexpr int kAddressBoxes = 16;

struct AddressRecord {
  // In the order of the screen's boxes, which is also that of a CSV file. What each holds is the skin's to say, except
  // for the name (the surname), the first name and the e-mail address.
  static constexpr int kName = 0;
  static constexpr int kFirstName = 1;
  static constexpr int kMailAddress = 12;
  std::array<QString, kAddressBoxes> fields;
  QString memo;

  // The file holds boxes 15 and 16 before 13 and 14.
  static AddressRecord FromLines(const QStringList& lines);
  QString FileContent() const;

  bool operator==(const AddressRecord&) const = default;
};

// In order of name.
ListedRecords AddressList(const platform::Path& folder);
Result<AddressRecord> AddressReadRecord(const platform::Path& file);
// Rewrites `file`, or else makes a new one, numbered one above the highest in the folder.
Result<platform::Path> AddressSave(const platform::Path& folder, const RecordFile& file, const AddressRecord& record);
// A new file for each, all of them or none.
Result<void> AddAddresses(const platform::Path& folder, const std::vector<AddressRecord>& addresses);

}  // namespace records
