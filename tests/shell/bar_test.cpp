#include "shell/bar_places.h"
#include "shell/clock_text.h"
#include "support/support.h"

namespace shell {
namespace {

constexpr QRect kScreen(0, 0, 1024, 768);

TEST(BarPlaces, TheBarReservesTheEdgeItLiesAlong) {
  const std::tuple<const char*, QRect, QRect> cases[] = {
      {"0,-40,0,40", {0, 728, 1024, 40}, {0, 0, 1024, 728}},
      {"-60,0,60,0", {964, 0, 60, 768}, {0, 0, 964, 768}},
      {"0,0,60,0", {0, 0, 60, 768}, {60, 0, 964, 768}},
      {"0,0,0,40", {0, 0, 1024, 40}, {0, 40, 1024, 728}},
      {"100,0,-100,30", {100, 0, 824, 30}, {0, 30, 1024, 738}},
      {"100,-30,-100,30", {100, 738, 824, 30}, {0, 0, 1024, 738}},
      {"8,100,60,-100", {8, 100, 60, 568}, {68, 0, 956, 768}},
  };
  for (const auto& [size, bar, area] : cases) {
    EXPECT_EQ(PlaceWithin(kScreen, size), bar) << size;
    EXPECT_EQ(WorkAreaBeside(bar, kScreen), area) << size;
  }
  EXPECT_FALSE(PlaceWithin(kScreen, "0,0,40"));
}

TEST(BarPlaces, MissingFieldsAreReadFromTheStartAndAnEmptyOneSwallowsTheNext) {
  EXPECT_EQ(BarFields("10,5,100,30", 7).Rest(5), "10,5,100");
  EXPECT_EQ(BarFields("1,,3,4,5", 4).Rest(1), "1,,4,5");
}

TEST(BarPlaces, TheBarClimbsOverThePanelsOfItsOwnEdgeOnly) {
  const QRect panels[] = {{0, 708, 1024, 30}, {0, 0, 48, 768}, {100, 738, 800, 30}, {0, 0, 1024, 24}};
  EXPECT_EQ(ClearOf(panels, {0, 728, 1024, 40}, kScreen), QRect(0, 668, 1024, 40));
}

TEST(ClockText, ShowsDateNumbersAndPatterns) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"sd", "1986-07-01T00:00:00", "40000 00:00"},
      {"sd", "2006-01-01T06:00:00", "59820.2 06:00"},
      {"sd", "2006-01-01T18:00:00", "59820.8 18:00"},
      {"sd", "2006-09-08T23:59:59", "60068 23:59"},
      {"sd", "1985-01-01T00:00:00", "38820 00:00"},
      {"sd1", "1987-07-15T10:00:00", "41000"},
      {"sd1", "2000-01-01T10:00:00", "41016.6"},
      {"sd1", "2006-12-31T12:00:00", "41026"},
      {"SD", "2006-09-08T14:24:05", "58"},
      {"yyyymm.dd hh:nn:ss", "2006-09-08T14:24:05", "200609.08 14:24:05"},
      {"h:mm mm/d/yy", "2006-09-08T04:07:05", "4:07 09/8/06"},
      {"ddd dddd mmm mmmm", "2006-09-08T14:24:05", "Fri Friday Sep September"},
      {"w ww q y", "2006-09-08T14:24:05", "6 36 3 251"},
      {"w ww", "2005-01-02T00:00:00", "1 2"},
      {"hh am/pm A/P AMPM", "2006-09-08T00:24:05", "12 am A AM"},
      {"h:nn AM/PM", "2006-09-08T14:24:05", "2:24 PM"},
      {"\\da\\y d!", "2006-09-08T14:24:05", "day 8!"},
  };
  for (const auto& [format, now, text] : cases) {
    EXPECT_EQ(ClockText(format, QDateTime::fromString(now, Qt::ISODate), QLocale("en_US")), text) << format;
  }
  const QDateTime now(QDate(2006, 9, 8), QTime(14, 24));
  EXPECT_EQ(ClockText("sd", now, QLocale("de_DE")), "60067,6 14:24");
  EXPECT_EQ(ClockText("d/m c", now, QLocale("de_DE")), "8.9 08.09.06 14:24:00");
}

}  // namespace
}  // namespace shell
