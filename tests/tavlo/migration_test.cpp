#include "tavlo/records/migration.h"

#include "fixture.h"

namespace records {
namespace {

using test::Ok;
using test::Section;
using Contents = test::Organiser::Contents;

const QString kAddress = "b|c|a|4|5|6|7|8|9|10|11|12|13|14|15|16|m|";
const QByteArray kAddressFile = QByteArray("a b c 4 5 6 7 8 9 10 11 12 13 14 15 16 109 ").replace(' ', "\r\n");

TEST(Migration, MovesEveryKindOnce) {
  const test::Organiser organiser;
  organiser.Write("tavlo-data.ini", Section("BOOK", {"", kAddress}) + "[AGENDA]\r\nID=2\r\n1=65\r\n" +
                                        "[CALENDAR]\r\n0229=097\r\n0230=098\r\n" +
                                        Section("LOG", {"20060908140509 same", "20060908140509 same"}) +
                                        Section("NOTES", {"Z|last", "", "a|two\r\nlines"}) +
                                        Section("TODO", {"1|done"}));
  const Contents moved = {
      {"tavlo-data.ini", ""},
      {"Tavlo/Addressbook/1.dat", kAddressFile},
      {"Tavlo/agenda.ini", "[AGENDA]\r\n1=65\r\n2=\r\nID=2\r\n"},
      {"Tavlo/calendar.ini", "[CALENDAR]\r\n0229=097\r\n"},
      {"Tavlo/Logbook/20060908140509.log", "same\r\n"},
      {"Tavlo/Logbook/20060908140510.log", "same\r\n"},
      {"Tavlo/Notes/20020101010101.not", "a\r\ntwo\r\nlines\r\n"},
      {"Tavlo/Notes/20020101010102.not", "Z\r\nlast\r\n"},
      {"Tavlo/Todo/20020101010100.tod", "1\r\ndone\r\n"},
  };
  for (int start = 0; start < 2; ++start) {
    EXPECT_TRUE(Ok(MigrateOldStore(organiser.folders)));
    EXPECT_EQ(organiser.Files(), moved);
  }
}

TEST(Migration, OverwritesNothingAndLeavesWhatIsDamaged) {
  const test::Organiser organiser;
  organiser.Write("Tavlo/Addressbook/0.dat", "mine");
  organiser.Write("Tavlo/agenda.ini", Section("AGENDA", {"mine"}));
  organiser.Write("Tavlo/calendar.ini", "[CALENDAR]\r\n0101=109\r\n");
  const QByteArray damaged = Section("LOG", {"../../escaped1 text"}) + "[TODO]\r\nID=x\r\n1=048001097\r\n";
  organiser.Write("tavlo-data.ini", Section("BOOK", {"x" + kAddress, kAddress}) + Section("AGENDA", {"old"}) +
                                        "[CALENDAR]\r\n0101=097\r\n0102=098\r\n" + Section("NOTES", {"z", "a|b"}) +
                                        damaged);
  EXPECT_TRUE(Ok(MigrateOldStore(organiser.folders)));
  EXPECT_EQ(organiser.Files(),
            (Contents{
                {"tavlo-data.ini", "[CALENDAR]\r\n0101=097\r\n[NOTES]\r\nID=2\r\n1=122\r\n" + damaged},
                {"Tavlo/Addressbook/0.dat", "mine"},
                {"Tavlo/Addressbook/1.dat", kAddressFile},
                {"Tavlo/Addressbook/2.dat", QByteArray(kAddressFile).replace('b', "xb")},
                {"Tavlo/agenda.ini", Section("AGENDA", {"mine", "old"})},
                {"Tavlo/calendar.ini", "[CALENDAR]\r\n0101=109\r\n0102=098\r\n"},
                {"Tavlo/Notes/20020101010100.not", "a\r\nb\r\n"},
            }));
}

}  // namespace
}  // namespace records
