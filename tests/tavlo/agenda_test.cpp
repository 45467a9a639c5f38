#include "fixture.h"
#include "tavlo/records/agenda_views.h"

namespace records {
namespace {

using test::Ok;

const QDate kMonday(2006, 12, 25);

QString Dated(const QString& from, const QString& about) {
  return from + '|' + from + '|' + about + "|0|0|0|0|0|0|0|0|0|";
}

AgendaEntries Entries(const QStringList& texts) {
  AgendaEntries entries;
  for (const QString& text : texts) entries.push_back({static_cast<int>(entries.size()) + 1, test::Fields(text)});
  return entries;
}

QStringList Summary(const Occurrences& occurrences) {
  QStringList lines;
  for (const auto& [line, entry] : occurrences) lines += line.mid(4, 8) + ' ' + line.section(kSeparator, 2, 2);
  return lines;
}

TEST(CharCodes, KeepTheCodePageAndCarryEveryOtherLanguage) {
  const std::pair<QString, const char*> both_ways[] = {{"", ""},
                                                       {"a\r\n\1", "097013010001"},
                                                       {"é€", "233128"},
                                                       {"Ω", "239187191206169"},
                                                       {"Ã©", "239187191195131194169"}};
  for (const auto& [text, codes] : both_ways) {
    EXPECT_EQ(TextToCodes(text), codes);
    EXPECT_EQ(CodesToText(QString(codes)), text);
  }
  EXPECT_EQ(CodesToText(u" 651x2999-1066"), "A\1??B");
}

TEST(AgendaRecord, HoldsItsTwelveFields) {
  AgendaItem item = NewAgendaItem(QDateTime(kMonday, QTime(23, 30, 59)));
  item.About = "two\nli\1nes";
  item.Priority = 2;
  item.DayFlags[6] = true;
  EXPECT_EQ(AgendaRecord(item), test::Fields("200612252330|200612260030|two\r\nlines|0|2|0|0|0|0|0|0|0|"));
  item.Weekly = true;
  const QString weekly = AgendaRecord(item);
  EXPECT_EQ(weekly, test::Fields("000000002330|000000000030|two\r\nlines|1|2|0|0|0|0|0|0|1|"));
  EXPECT_EQ(AgendaRecord(AgendaParseRecord(weekly, kMonday)), weekly);
  EXPECT_EQ(MinuteStamp(AgendaParseRecord(u"200613322500", kMonday).From), "200702020100");
  // Beyond the years of a stamp, a damaged record would read otherwise at each save.
  EXPECT_EQ(MinuteStamp(AgendaParseRecord(u"1", kMonday).From), "000101010000");
  EXPECT_EQ(MinuteStamp(AgendaParseRecord(u"999912319999", kMonday).From), "999912312359");
}

TEST(AgendaSpinners, MoveOrStretchTheItemAndNeverPutItsEndFirst) {
  const std::tuple<const char*, Spinner, int, const char*> cases[] = {
      {"200701312330|200702010030", Spinner::StartHour, 1, "200702010030|200702010130"},
      {"200701311000|200701311100", Spinner::Month, 1, "200702281000|200702281100"},
      {"200701302300|200701310100", Spinner::Month, 1, "200702282300|200702282300"},
      {"200802282300|200802290100", Spinner::Year, -1, "200702282300|200702282300"},
      {"200701011000|200701011030", Spinner::EndHour, -1, "200701011000|200701011000"},
      {"200701011000|200701011059", Spinner::EndMinute, 1, "200701011000|200701011100"},
      {"999906011000|999912311000", Spinner::Month, 7, "999906011000|999912311000"},
  };
  for (const auto& [before, spinner, step, after] : cases) {
    AgendaItem item = AgendaParseRecord(test::Fields(before), kMonday);
    SpinAgendaTime(item, spinner, step);
    EXPECT_EQ(MinuteStamp(item.From) + '|' + MinuteStamp(item.To), after);
  }
}

TEST(AgendaViews, PlaceWeeklyItemsAndDivideAtToday) {
  const AgendaEntries entries = Entries({
      Dated("200701020900", "ninth day"),
      Dated("200701010900", "eighth day"),
      "000000002200|000000000100|choir|1|3|1|0|0|0|0|0|1|",
      "000000000800|000000000900|no day|1|0|0|0|0|0|0|0|0|",
      Dated("200612250001", "twice"),
      Dated("200612250001", "twice"),
      Dated("200612240900", "old"),
      Dated("200612242359", "eve"),
      "",
      "damaged",
  });
  const Occurrences week = ComingWeek(entries, kMonday);
  EXPECT_EQ(Summary(week), (QStringList{"12250001 twice", "12250001 twice", "12252200 choir", "12312200 choir",
                                        "01010900 eighth day"}));
  EXPECT_EQ(Summary(PresentAgenda(entries, kMonday)), (QStringList{"12250001 twice", "12252200 choir", "12312200 choir",
                                                                   "01010900 eighth day", "01020900 ninth day"}));
  EXPECT_EQ(Summary(PastAgenda(entries, kMonday)), (QStringList{"12242359 eve", "12240900 old"}));
  EXPECT_EQ(week[3].line, test::Fields("200612312200|200612310100|choir|1|3|1|0|0|0|0|0|1|"));
  EXPECT_EQ(ItemRow(week[3].line, AboutText::FirstLine), "    22:00-01:00 3   choir");
  EXPECT_EQ(DayHeader(week[0].line), "200612.25 " + QLocale().dayName(1));
}

TEST(AgendaViews, ListAStampBeyondItsRangeOnTheDayAndTimeThatTheEditorOpens) {
  const AgendaEntries entries = Entries({
      "200702301000|200702302460|thirtieth|0|2|0|0|0|0|0|0|0|",
      Dated("200702282400", "midnight"),
      Dated("200703011200", "first"),
      Dated("200703020900", "second"),
      Dated("200613011000", "thirteenth month"),
  });
  const Occurrences present = PresentAgenda(entries, kMonday);
  EXPECT_EQ(Summary(present), (QStringList{"01011000 thirteenth month", "03010000 midnight", "03011200 first",
                                           "03020900 second", "03021000 thirtieth"}));
  for (const Occurrence& occurrence : present) {
    const AgendaItem edited = AgendaParseRecord(occurrence.entry.record, kMonday);
    EXPECT_EQ(occurrence.line.section(kSeparator, 0, 1),
              MinuteStamp(edited.From) + kSeparator + MinuteStamp(edited.To));
    EXPECT_EQ(occurrence.line.section(kSeparator, 2), occurrence.entry.record.section(kSeparator, 2));
  }
  EXPECT_EQ(DayHeader(present[4].line), "200703.02 " + QLocale().dayName(Qt::Friday));
  EXPECT_TRUE(StartOnSameDay(present[3].line, present[4].line));
  EXPECT_EQ(ItemRow(present[4].line, AboutText::FirstLine), "    10:00-01:00 2   thirtieth");
  EXPECT_EQ(Summary(PastAgenda(entries, QDate(2007, 3, 3))).first(), "03021000 thirtieth");
}

TEST(AgendaViews, AListRowShowsTheTimesThePriorityAndTheFirstLineOrAllOfTheText) {
  const std::tuple<QString, QString, QString> cases[] = {
      {"200612312200|200612310105|one\r\ntwo\nthree\r|1|3|", "22:00-01:05 3   one", "22:00-01:05 3   one two three\r"},
      {"200612312200|200612310105|\r\nlater|0|9", "22:00-01:05 9   ", "22:00-01:05 9    later"},
      {"200612312200|200612310105|end\r|0|", "22:00-01:05    end\r", "22:00-01:05    end\r"},
      {"200612312200|200612310105|", "22:00-01:05    ", "22:00-01:05    "},
      {"2006", ":-:    ", ":-:    "},
  };
  for (const auto& [line, first, whole] : cases) {
    EXPECT_EQ(ItemRow(test::Fields(line), AboutText::FirstLine), "    " + first) << line.toStdString();
    EXPECT_EQ(ItemRow(test::Fields(line), AboutText::Whole), "    " + whole) << line.toStdString();
  }
}

TEST(AgendaStore, FindsRecordsAcrossGapsAndRenumberingAndMovesAnEditedOneToTheEnd) {
  const test::Organiser organiser;
  organiser.Write("Tavlo/Agenda.ini", "[AGENDA]\r\nID=4\r\n1=097\r\n3=098\r\n4=099\r\n5=122\r\n");
  AgendaStore store(organiser.folders.AgendaFile());
  const AgendaEntries before = store.AgendaLoad();
  ASSERT_EQ(before.size(), 3u);
  ASSERT_TRUE(Ok(store.AgendaSave("B", before[1])));
  ASSERT_TRUE(Ok(store.AgendaDelete(before[2])));
  EXPECT_EQ(organiser.Read("Tavlo/Agenda.ini"), "[AGENDA]\r\nID=2\r\n1=097\r\n3=066\r\n4=099\r\n5=122\r\n2=066\r\n");

  organiser.Write("Tavlo/Agenda.ini", "[AGENDA]\r\nID=many\r\n1=097\r\n");
  ASSERT_TRUE(Ok(store.AgendaSave("b", {})));
  EXPECT_EQ(organiser.Read("Tavlo/Agenda.ini"), test::Section("AGENDA", {"a", "b"}));
}

TEST(AgendaItemPrintRows, WrapWordsAndBreakOneThatIsTooLong) {
  const QString indent(10, ' ');
  const QString word(40, 'w');
  const AgendaItem item{
      .About = word + ' ' + word + '\n' + QString(150, 'x'), .Weekly = true, .DayFlags = {true, true}};
  EXPECT_EQ(ItemPrintRows(item),
            (QStringList{"Days....: Monday Tuesday ", "Priority: 0", "About...: " + word + ' ', indent + word,
                         indent + QString(70, 'x'), indent + QString(70, 'x'), indent + QString(10, 'x')}));
}

}  // namespace
}  // namespace records
