#include "tavlo/records/agenda_store.h"

#include "platform/base/numbers.h"
#include "tavlo/records/char_codes.h"

namespace records {
namespace {

constexpr auto kSection = "AGENDA";

}  // namespace

const AgendaEntries& AgendaStore::AgendaLoad() {
  Decode(file_.Read());
  return entries_;
}

std::optional<AgendaEntry> AgendaStore::Find(const AgendaEntry& entry) {
  AgendaLoad();
  const auto found = Locate(entry);
  return found == entries_.end() ? std::nullopt : std::optional(*found);
}

Result<void> AgendaStore::AgendaSave(const QString& record, const std::optional<AgendaEntry>& replaced) {
  return Rewrite(replaced, {TextToCodes(record)});
}

Result<void> AgendaStore::Rewrite(const std::optional<AgendaEntry>& removed, const QStringList& appended) {
  Decode(TRY(file_.Load()));
  AgendaEntries entries = entries_;
  if (const auto found = removed ? Locate(*removed) : entries_.end(); found != entries_.end()) {
    entries.erase(entries.begin() + (found - entries_.begin()));
  }
  for (const QString& codes : appended) entries.push_back({0, CodesToText(codes), codes});

  TRY(file_.Edit([&](platform::IniDocument& document) -> Result<void> {
    const QString section = kSection;
    int count = 0;
    for (AgendaEntry& entry : entries) {
      if (entry.key == ++count) continue;
      entry.key = count;
      TRY(document.Set(section, QString::number(count), entry.codes));
    }
    return document.Set(section, "ID", QString::number(count));
  }));
  entries_ = std::move(entries);
  decoded_ = file_.Read();
  return {};
}

void AgendaStore::Decode(const platform::IniFile::Snapshot& document) {
  if (document == std::exchange(decoded_, document)) return;
  // With a damaged count every key is read, or the next save would write over the first record.
  const int count = platform::ParseWholeNumber(document->Value(kSection, "ID").value_or("0")).value_or(INT_MAX);
  entries_.clear();
  for (const auto& [name, codes] : document->Entries(kSection)) {
    const int key = name.front() >= '1' ? name.toInt() : 0;
    if (key >= 1 && key <= count) entries_.push_back({key, CodesToText(codes), codes});
  }
  std::ranges::sort(entries_, {}, &AgendaEntry::key);
}

AgendaEntries::const_iterator AgendaStore::Locate(const AgendaEntry& entry) const {
  const auto by_key = std::ranges::find(entries_, entry.key, &AgendaEntry::key);
  if (by_key != entries_.end() && by_key->record == entry.record) return by_key;
  return std::ranges::find(entries_, entry.record, &AgendaEntry::record);
}

}  // namespace records
