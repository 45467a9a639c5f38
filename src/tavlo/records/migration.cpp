#include "tavlo/records/migration.h"

#include <set>

#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/files/file_io.h"
#include "tavlo/records/address_book.h"
#include "tavlo/records/agenda_record.h"
#include "tavlo/records/agenda_store.h"
#include "tavlo/records/calendar_store.h"
#include "tavlo/records/char_codes.h"
#include "tavlo/records/text_records.h"

namespace records {

using namespace platform;

namespace {

using Kind = DataFolders::Kind;

constexpr int kMostEntries = 1'000'000;
constexpr int kStampLength = 14;

struct OldEntry {
  int key;
  QString text;
};

// The file that an old entry becomes.
struct NewFile {
  std::function<QString(int later)> name;
  QString content;
};
// Nothing for a damaged entry. The row is the entry's place in order of text.
using Conversion = std::function<std::optional<NewFile>(const OldEntry& entry, int row)>;

std::optional<NewFile> AddressFile(const OldEntry& entry, int) {
  QStringList lines = entry.text.split(kSeparator);
  if (lines.size() != kAddressBoxes + 2) return std::nullopt;
  lines.move(2, 0);
  lines[kAddressBoxes] = TextToCodes(lines[kAddressBoxes]);
  return NewFile{[number = entry.key - 1](int later) { return QString::number(number + later) + ".dat"; },
                 AddressRecord::FromLines(lines).FileContent()};
}

std::optional<NewFile> LogbookFile(const OldEntry& entry, int) {
  // The stamp becomes a file name, so it must be nothing but a stamp.
  QDateTime made(QDate::fromString(entry.text.left(8), "yyyyMMdd"), QTime(0, 0), Qt::UTC);
  const QTime time = QTime::fromString(entry.text.mid(8, 6), "HHmmss");
  if (!made.isValid() || !time.isValid()) return std::nullopt;
  made.setTime(time);
  return NewFile{[made](int later) { return SecondStamp(made, later) + ".log"; },
                 entry.text.mid(kStampLength + 1) + '\n'};
}

Conversion HeadedFile(const char* extension) {
  return [extension](const OldEntry& entry, int row) -> std::optional<NewFile> {
    const qsizetype end = entry.text.indexOf(kSeparator);
    if (end < 0) return std::nullopt;
    return NewFile{[=](int later) { return "200201010101" + NumberedKey(row + later) + extension; },
                   AsOneLine(entry.text.left(end)) + '\n' + entry.text.mid(end + 1) + '\n'};
  };
}

// Works on a copy of the old store, from which it takes what it has moved.
class Migration {
 public:
  Migration(const DataFolders& folders, IniDocument& old) : folders_(folders), old_(old) {}

  // Goes on after a failure, and returns the first.
  Result<void> Run() {
    MoveToFiles("BOOK", folders_.AddressFolder(), AddressFile);
    Note(MoveAgenda());
    Note(MoveCalendar());
    MoveToFiles("LOG", folders_.DefaultFolder(Kind::Logbook), LogbookFile);
    MoveToFiles("NOTES", folders_.DefaultFolder(Kind::Notes), HeadedFile(".not"));
    MoveToFiles("TODO", folders_.DefaultFolder(Kind::Todo), HeadedFile(".tod"));
    return outcome_;
  }

 private:
  bool Note(const Result<void>& result) {
    if (outcome_) outcome_ = result;
    return static_cast<bool>(result);
  }

  std::optional<int> Count(const QString& section) const {
    const auto count = platform::ParseWholeNumber(old_.Value(section, "ID").value_or(QString()));
    return count && *count >= 0 && *count <= kMostEntries ? count : std::nullopt;
  }

  void Remove(const QString& section, const QStringList& moved, bool whole) {
    if (whole) return old_.RemoveSection(section);
    for (const QString& key : moved) old_.RemoveKey(section, key);
  }

  std::vector<OldEntry> SortedEntries(const QString& section, int count) const {
    std::vector<OldEntry> entries;
    for (int key = 1; key <= count; ++key) {
      if (const auto codes = old_.Value(section, QString::number(key))) entries.push_back({key, CodesToText(*codes)});
    }
    std::ranges::stable_sort(entries, {}, [](const OldEntry& entry) { return entry.text.toCaseFolded(); });
    return entries;
  }

  void MoveToFiles(const QString& section, const Path& folder, const Conversion& convert) {
    const auto count = Count(section);
    if (!count) return;
    const std::vector<OldEntry> entries = SortedEntries(section, *count);
    QStringList moved;
    std::vector<std::pair<QString, NewFile>> displaced;
    for (int row = 0; row < std::ssize(entries); ++row) {
      const QString key = QString::number(entries[row].key);
      if (entries[row].text.isEmpty()) {
        moved.append(key);
        continue;
      }
      const auto file = convert(entries[row], row);
      if (!file) continue;
      if (FileExists(folder / PathFromText(file->name(0)))) {
        // These come last, so as not to take the name of another.
        displaced.emplace_back(key, *file);
      } else if (Note(Deliver(folder, *file))) {
        moved.append(key);
      }
    }
    for (const auto& [key, file] : displaced) {
      if (Note(Deliver(folder, file))) moved.append(key);
    }
    Remove(section, moved, moved.size() == std::ssize(entries));
  }

  // A file of the same content is this entry, left by a run that could not take it out of the old store.
  Result<void> Deliver(const Path& folder, const NewFile& file) {
    const QByteArray bytes = EncodeText(WithCrLf(file.content));
    for (int later = 0;; ++later) {
      const Path path = folder / PathFromText(file.name(later));
      if (!FileExists(path)) break;
      if (!delivered_.contains(path) && ReadFile(path).ValueOr({}) == bytes) {
        delivered_.insert(path);
        return {};
      }
    }
    delivered_.insert(TRY(CreateRecord(folder, file.name, file.content)));
    return {};
  }

  Result<void> MoveAgenda() {
    const auto count = Count("AGENDA");
    if (!count) return {};
    AgendaStore agenda(folders_.AgendaFile());
    QHash<QString, int> arrived;
    for (const AgendaEntry& entry : agenda.AgendaLoad()) ++arrived[entry.codes];
    QStringList missing;
    for (int key = 1; key <= *count; ++key) {
      const QString codes = old_.Value("AGENDA", QString::number(key)).value_or(QString());
      if (--arrived[codes] < 0) missing.append(codes);
    }
    TRY(agenda.AppendCodes(missing));
    old_.RemoveSection("AGENDA");
    return {};
  }

  Result<void> MoveCalendar() {
    const QString section = "CALENDAR";
    if (!old_.Sections().contains(section, Qt::CaseInsensitive)) return {};
    QStringList moved;
    bool whole = true;
    TRY(IniFile(folders_.CalendarFile()).Edit([&](IniDocument& calendar) -> Result<void> {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= MonthLength(month); ++day) {
          const QString key = DayKey(month, day);
          const QString codes = old_.Value(section, key).value_or(QString());
          if (codes.isEmpty()) continue;
          if (const QString kept = calendar.Value(section, key).value_or(QString()); kept.isEmpty() || kept == codes) {
            TRY(calendar.Set(section, key, codes));
            moved.append(key);
          } else {
            whole = false;
          }
        }
      }
      return {};
    }));
    Remove(section, moved, whole);
    return {};
  }

  const DataFolders& folders_;
  IniDocument& old_;
  std::set<Path> delivered_;
  Result<void> outcome_;
};

}  // namespace

Result<void> MigrateOldStore(const DataFolders& folders) {
  Result<void> outcome;
  TRY(IniFile(folders.OldStore()).Edit([&](IniDocument& old) {
    outcome = Migration(folders, old).Run();
    return Result<void>();
  }));
  return outcome;
}

}  // namespace records
