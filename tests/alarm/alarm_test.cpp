#include "alarm/minute_check.h"
#include "alarm/notice.h"
#include "tavlo/fixture.h"

namespace alarms {
namespace {

TEST(MinuteCheck, RaisesAnEntryOnceInItsMinuteAndNeverLater) {
  const test::Organiser organiser;
  organiser.Write("Tavlo/agenda.ini", test::Section("AGENDA", {"200612251030|200612251130|dated|0|0|0|0|0|0|0|0|0|",
                                                               "000000001030|000000001100|weekly|1|0|1|0|0|0|0|0|0|",
                                                               "200612251031|200612251130|missed|0|0|0|0|0|0|0|0|0|"}));
  MinuteCheck check(organiser.folders.AgendaFile());
  const std::pair<const char*, QStringList> ticks[] = {
      {"2006-12-25T09:30:59", {}}, {"2006-12-25T10:30:00", {"200612.25 10:30\nweekly", "200612.25 10:30\ndated"}},
      {"2006-12-25T10:30:59", {}}, {"2006-12-25T10:32:00", {}},
      {"2006-12-26T10:30:00", {}}, {"2007-01-01T10:30:00", {"200701.01 10:30\nweekly"}},
  };
  for (const auto& [time, expected] : ticks) {
    QStringList notices;
    for (const QString& line : check.DueLines(QDateTime::fromString(time, Qt::ISODate))) {
      notices += *NoticeText(NoticeCommandLine(line));
    }
    EXPECT_EQ(notices, expected) << time;
  }
}

TEST(Notice, RefusesWhatIsNoAgendaLineAndFitsIntoAnArgument) {
  const QString good = test::Codes("200609081530|||0|0|");
  EXPECT_EQ(NoticeText(good), "200609.08 15:30\n");
  for (const QString& bad : {QString(), good.chopped(3), good + '1', good + "256", good + "abc"}) {
    EXPECT_FALSE(NoticeText(bad)) << bad.toStdString();
  }
  EXPECT_LT(NoticeCommandLine(test::Fields("1|2|" + QString(100'000, u'語') + "|0|0|")).size(), 128 * 1024);
}

}  // namespace
}  // namespace alarms
