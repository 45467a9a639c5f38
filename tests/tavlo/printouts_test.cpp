#include "tavlo/main/printouts.h"

#include <QProcess>

#include "support/support.h"

namespace tavlo {
namespace {

class Printout : public testing::Test {
 protected:
  Printout() {
    printer_.setOutputFileName(platform::PathText(scratch_ / "out.pdf"));
    printer_.setResolution(platform::kPrinterDotsPerInch);
    printer_.setPageSize(QPageSize(QPageSize::A4));
  }

  // The words of each page, a blank between them.
  QStringList Pages() const {
    QProcess reader;
    reader.start("pdftotext", {"-layout", printer_.outputFileName(), "-"});
    reader.waitForFinished();
    QStringList pages = QString::fromUtf8(reader.readAll()).split('\f', Qt::SkipEmptyParts);
    for (QString& page : pages) page = page.simplified();
    return pages;
  }

  test::Scratch scratch_;
  QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(Printout, OfAListHasEveryRowOnceUnderRepeatedHeadingsEvenOnATinyPage) {
  QStringList rows;
  for (int row = 0; row < 120; ++row) rows += QString("row%1").arg(row);
  for (const int height : {297, 30}) {
    printer_.setPageSize(QPageSize(QSizeF(210, height), QPageSize::Millimeter));
    ASSERT_TRUE(test::Ok(AgendaPrintList(printer_, "Agenda", rows)));
    const QStringList pages = Pages();
    EXPECT_GE(pages.size(), 3);
    EXPECT_EQ(pages.filter("QORIN DAVERIZE Agenda").size(), pages.size());
    EXPECT_EQ(pages.join(' ').remove("QORIN DAVERIZE Agenda "), rows.join(' '));
  }
}

TEST_F(Printout, OfAMonthHasTwoColumnsAndCutsALongNote) {
  const MonthPage february{
      "February", {}, 29, {{1, "Γιορτή"}, {2, "start" + QString(200, 'o') + "end"}, {17, " tax "}}};
  ASSERT_TRUE(test::Ok(CalendarPrint(printer_, {february, {"March", {}, 31, {}}})));
  const QStringList pages = Pages();
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].startsWith("QORIN DAVERIZE FEBRUARY 1 Γιορτή 17 tax 2 startooo")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].endsWith("13 29 14 15 16"));
  EXPECT_FALSE(pages[0].contains("end"));

  printer_.setOutputFileName(platform::PathText(scratch_ / "missing/out.pdf"));
  EXPECT_FALSE(CalendarPrint(printer_, {february}));
}

}  // namespace
}  // namespace tavlo
