// Agenda records: whatever a record holds, the item read from it is written as a record that reads back as the same
// item, and no step of a spinner puts its end before its start.
#include "tavlo/records/agenda_record.h"

#include "fuzz.h"
#include "platform/base/text.h"

using namespace records;

namespace {

bool Same(const AgendaItem& a, const AgendaItem& b) {
  return a.From == b.From && a.To == b.To && a.About == b.About && a.Weekly == b.Weekly && a.Priority == b.Priority &&
         a.DayFlags == b.DayFlags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString record = platform::DecodeText(fuzz::Input(data, size));
  const QDate today(2024, 3, 31);
  const AgendaItem read = AgendaParseRecord(record, today);
  const QString written = AgendaRecord(read);
  const AgendaItem again = AgendaParseRecord(written, today);
  fuzz::Require(AgendaRecord(again) == written, "a written record is written again the same");
  fuzz::Require(Same(again, AgendaParseRecord(AgendaRecord(again), today)), "a written item reads back as itself");
  // A weekly item keeps its times of day; the other fields only lose what the record cannot hold.
  const auto time = [&](const QDateTime& stamp) {
    return read.Weekly ? QDateTime(today, stamp.time(), Qt::UTC) : stamp;
  };
  if (read.From.isValid() && read.To.isValid()) {
    fuzz::Require(again.From == time(read.From) && again.To == time(read.To), "the times read back");
  }
  fuzz::Require(
      again.About == platform::WithCrLf(read.About) && again.Priority == read.Priority && again.Weekly == read.Weekly,
      "the text and the flags read back");

  if (!again.From.isValid() || !again.To.isValid() || again.To < again.From) return 0;
  for (int spinner = 0; spinner <= static_cast<int>(Spinner::EndMinute); ++spinner) {
    for (const int step : {-1, 1}) {
      AgendaItem spun = again;
      SpinAgendaTime(spun, static_cast<Spinner>(spinner), step);
      if (spun.From.isValid() && spun.To.isValid()) fuzz::Require(spun.From <= spun.To, "a step keeps To after From");
    }
  }
  return 0;
}
