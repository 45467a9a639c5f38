#include "viewer/overview_page.h"

#include "support/support.h"

namespace viewer {
namespace {

QByteArray PageFor(std::initializer_list<const char*> folders) {
  const test::Scratch scratch;
  for (const char* name : folders) scratch.Write(platform::Path("Kartevo") / name / "index.htm", {});
  // The second time round, the page itself lies among the folders.
  for (int start = 0; start < 2; ++start)
    EXPECT_TRUE(test::Ok(WriteOverviewPage(platform::SuitePath(scratch / "Kartevo"))));
  return scratch.Read("Kartevo/overview.htm");
}

QByteArray Page(const QByteArray& cells) {
  return "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY BGCOLOR=#000000 TEXT=#FFFFFF VLINK=#FFFFFF ALINK=#FFFFFF "
         "LINK=#FFFFFF>\r\n"
         "<CENTER>\r\n<TABLE BORDER=0 CELLSPACING=10>\r\n<TR>\r\n" +
         cells + "</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n\r\n\r\n";
}

QByteArray Cell(const QByteArray& link, const QByteArray& label) {
  return "<TD ALIGN=CENTER><FONT FACE=\"Haettenschweiler\" SIZE=5><A HREF=\"" + link +
         "/index.htm\"><IMG BORDER=0 WIDTH=200 HEIGHT=200 SRC=\"" + link + "/index.gif\"><br>" + label +
         "</A></TD>\r\n";
}

TEST(OverviewPage, HasFiveCellsToARow) {
  const QByteArray row = Cell("a", "A") + Cell("B", "B") + Cell("c", "C") + Cell("d", "D") + Cell("e", "E");
  EXPECT_EQ(PageFor({}), Page(""));
  EXPECT_EQ(PageFor({"e", "d", "c", "B", "a"}), Page(row));
  EXPECT_EQ(PageFor({"a", "B", "c", "d", "e", "f"}), Page(row + "</TR>\r\n<TR>\r\n" + Cell("f", "F")));
}

TEST(OverviewPage, KeepsANameFromBecomingMarkupOrAnotherAddress) {
  const char* const cases[][3] = {
      {"my café", "my caf\xE9", "MY CAF\xC9"},        {"<i>\"&", "&lt;i&gt;&quot;&amp;", "&lt;I&gt;&quot;&amp;"},
      {"5% #1?", "5%25 %231%3F", "5% #1?"},           {"javascript:a\\b", "javascript%3Aa%5Cb", "JAVASCRIPT:A\\B"},
      {"я😀", "&#1103;&#128512;", "&#1071;&#128512;"}, {"\xFFz", "%FFz", "&#65533;Z"},
  };
  for (const auto& [name, link, label] : cases) EXPECT_EQ(PageFor({name}), Page(Cell(link, label)));
}

}  // namespace
}  // namespace viewer
