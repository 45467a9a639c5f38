// Fails the first call that writes, then the second, and so on, and demands the old data or the new.

#include <unistd.h>

#include <set>

#include "fixture.h"
#include "tavlo/records/address_book.h"
#include "tavlo/records/agenda_store.h"
#include "tavlo/records/calendar_store.h"
#include "tavlo/records/migration.h"
#include "tavlo/records/text_records.h"

namespace {

// The call that brings it to 0 fails.
thread_local int calls_until_failure = 0;

bool FailsNow() {
  if (calls_until_failure == 0 || --calls_until_failure > 0) return false;
  errno = ENOSPC;
  return true;
}

}  // namespace

#define FAILING(name, parameters, arguments) \
  extern "C" decltype(name) __real_##name;   \
  extern "C" auto __wrap_##name parameters { return FailsNow() ? -1 : __real_##name arguments; }

FAILING(write, (int file, const void* bytes, size_t size), (file, bytes, size))
FAILING(fsync, (int file), (file))
FAILING(rename, (const char* from, const char* to), (from, to))
FAILING(renameat2, (int at, const char* from, int to_at, const char* to, unsigned flags), (at, from, to_at, to, flags))

namespace records {
namespace {

using test::Ok;
using test::Organiser;
using test::Section;

const QDateTime kNow(QDate(2006, 9, 8), QTime(14, 5, 9));

void Fill(const Organiser& organiser) {
  organiser.Write("Tavlo/agenda.ini", Section("AGENDA", {"a", "b"}));
  organiser.Write("Tavlo/calendar.ini", "[CALENDAR]\r\n0101=097\r\n");
  organiser.Write("Tavlo/Addressbook/0.dat", "Ann\r\n");
  organiser.Write("Tavlo/Todo/1.tod", "0\r\nmilk\r\n");
  organiser.Write("tavlo-data.ini", Section("BOOK", {QString("x|").repeated(17)}) + Section("AGENDA", {"c", "c"}) +
                                        "[CALENDAR]\r\n0102=098\r\n" + Section("LOG", {"20060908140509 text"}) +
                                        Section("NOTES", {"a|1", "b|2"}) + Section("TODO", {"0|eggs"}));
}

std::multiset<QByteArray> WithoutNames(const Organiser::Contents& files) {
  std::multiset<QByteArray> contents;
  for (const auto& [name, bytes] : files) contents.insert(bytes);
  return contents;
}

TEST(FailingWrite, IsReportedLosesNothingAndCanBeTriedAgain) {
  using Operation = std::function<Result<void>(const Organiser&)>;
  const std::pair<std::string, Operation> operations[] = {
      {"agenda",
       [](const Organiser& in) {
         AgendaStore store(in.folders.AgendaFile());
         return store.AgendaSave("edited", store.AgendaLoad().front());
       }},
      {"day note",
       [](const Organiser& in) {
         return CalendarStore(in.folders.CalendarFile()).SaveNotes(1, {{1, "b"}});
       }},
      {"address", [](const Organiser& in) { return AddressSave(in / "Tavlo/Addressbook", {}, {}); }},
      {"logbook", [](const Organiser& in) { return LogbookSave(in / "Tavlo/Logbook", {}, kNow, "text"); }},
      {"note", [](const Organiser& in) { return NoteSave(in / "Tavlo/Notes", {}, kNow, {}); }},
      {"to-do",
       [](const Organiser& in) {
         return TodoSave({}, in / "Tavlo/Todo/1.tod", kNow, {true, "milk"});
       }},
      {"migration", [](const Organiser& in) { return MigrateOldStore(in.folders); }},
      {"address import",
       [](const Organiser& in) {
         return AddAddresses(in / "Tavlo/Addressbook", {{.fields = {"Bob"}}, {.memo = "x"}});
       }},
  };
  for (const auto& [name, operation] : operations) {
    const Organiser undisturbed;
    Fill(undisturbed);
    const auto before = undisturbed.Files();
    ASSERT_TRUE(Ok(operation(undisturbed)));
    const auto after = undisturbed.Files();

    int failures = 0;
    for (int call = 1, unused = 0; unused == 0; ++call) {
      SCOPED_TRACE(name + ", call " + std::to_string(call));
      const Organiser organiser;
      Fill(organiser);
      calls_until_failure = call;
      const Result<void> result = operation(organiser);
      unused = std::exchange(calls_until_failure, 0);
      if (!result) {
        ++failures;
        test::ExpectToldOfAFullDisk(result.Failure().message, {});
        if (name != "migration") {
          EXPECT_EQ(organiser.Files(), before);
        }
        EXPECT_TRUE(Ok(operation(organiser)));
      }
      EXPECT_EQ(WithoutNames(organiser.Files()), WithoutNames(after));
    }
    EXPECT_GE(failures, 3) << name;
  }
}

}  // namespace
}  // namespace records
