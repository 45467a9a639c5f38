// agenda.ini: under [AGENDA], "ID" counts the records, and the keys "1" to that count hold them as character codes.
#pragma once

#include "platform/files/ini_file.h"

namespace records {

struct AgendaEntry {
  int key;
  QString record;
  QString codes;  // as stored, so that a rewrite leaves even a damaged record as it is
};
using AgendaEntries = std::vector<AgendaEntry>;

class AgendaStore {
 public:
  explicit AgendaStore(const platform::SuitePath& file) : file_(file) {}

  // In key order. Decoded again only when the file has changed.
  const AgendaEntries& AgendaLoad();
  // The entry as it is stored now: saving and deleting renumber the keys. Nothing when it is gone.
  std::optional<AgendaEntry> Find(const AgendaEntry& entry);

  // The record becomes the last one, in place of `replaced` if there is one.
  Result<void> AgendaSave(const QString& record, const std::optional<AgendaEntry>& replaced);
  Result<void> AgendaDelete(const AgendaEntry& entry) { return Rewrite(entry, {}); }
  Result<void> AppendCodes(const QStringList& codes) { return Rewrite({}, codes); }

 private:
  Result<void> Rewrite(const std::optional<AgendaEntry>& removed, const QStringList& appended);
  void Decode(const platform::IniFile::Snapshot& document);
  AgendaEntries::const_iterator Locate(const AgendaEntry& entry) const;

  platform::IniFile file_;
  platform::IniFile::Snapshot decoded_;
  AgendaEntries entries_;
};

}  // namespace records
