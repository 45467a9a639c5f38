#include "tavlo/mail/pages.h"

#include "support/support.h"
#include "tavlo/mail/html_text.h"

namespace mail {
namespace {

using Cases = std::initializer_list<std::pair<QString, QString>>;

TEST(HTML2Text, KnowsBreaksAndTheLatinEntitiesAndLeavesTheRest) {
  for (const auto& [html, text] : Cases{
           {"<head>x</head><BODY a><P>Hello&nbsp;world</P>\r\n  </body>y", "\r\n\r\nHello world"},
           {"a  b<br/>c<p align=center>d</div><pre>e", "a b\r\nc\r\n\r\nd\r\n\r\ne"},
           {"A & B; &lt;&Auml;&yuml;&brvbar;&AUML;&#65;&shy;&", "A & B; <Äÿ|&AUML;&#65;&shy;&"},
           {"a < b", "a  b"},
           {"&x<b>y\r\nz;", "&xyz;"},
       }) {
    EXPECT_EQ(HTML2Text(html), text);
  }
  EXPECT_EQ(PlainAlternative("<ul><li>one</li><li>two</li></ul>end"), "\r\none\r\ntwo\r\nend");
}

TEST(MessagePage, EscapesPlainTextAndLinksItsAddresses) {
  EXPECT_EQ(MessagePage({.text = "<ann@x>\r\nHttp://x/\"a&b c"}),
            "<HTML><HEAD><TITLE></TITLE></HEAD><BODY BGCOLOR=#000000 TEXT=#FFFFFF>&lt;ann@x&gt;\r<BR>\n"
            "<A TARGET=\"_blank\" HREF=\"Http://x/&quot;a&amp;b\">Http://x/&quot;a&amp;b</a> c</BODY></HTML>");
  EXPECT_TRUE(PlainReplyPage("<a>\r\nb\nc").endsWith(">&lt;a&gt;<BR>b<BR>c</BODY></HTML>"));
  EXPECT_TRUE(ReplyHeader({.from = "From"}, {.from = "<ann@x>"}).contains("<B>From:</B> &lt;ann@x&gt;<BR>"));
}

TEST(MessagePage, TurnsHtmlBlackAndOnlyBlackFontsWhite) {
  const QString head = "<HTML><HEAD><base target=_blank></HEAD>";
  const QString black = head + "<BODY BGCOLOR=#000000 TEXT=#FFFFFF>";
  for (const auto& [html, page] : Cases{
           {"x<body a=b><font color=#000000><font color=#000001>", black + "<font color=#FFFFFF><font color=#000001>"},
           {"x<body><font color=\"#000\">Hi<font color=#000000", black + "<font color=\"#FFF\">Hi<font color=#000000"},
           {"x<body bgcolor=\"#000000\"><font color=#000000>", head + "<body bgcolor=\"#000000\"><font color=#000000>"},
           {"<body>a</HT", "<body>a</HTML>"},
           {"x<body </html", "x<body </html>"},
       }) {
    EXPECT_EQ(MessagePage({.html = html}), page);
  }
}

TEST(AttachmentName, IsOneHarmlessComponent) {
  for (const auto& [stored, name] : Cases{{"name=\"plan.txt\"", "plan.txt"},
                                          {"\"..\\..\\x\"", "x"},
                                          {"../..", "attachment"},
                                          {"/etc/", "attachment"},
                                          {"a\nb", "a b"},
                                          {"name=\".bash_login \"", ".bash_login"},
                                          {"invoice\u202Efdp.sh", "invoice fdp.sh"}}) {
    EXPECT_EQ(AttachmentName(stored), name);
  }
}

TEST(OutgoingMessage, HasItsDateAndItsCopiesInTheStoredForm) {
  const Message message = OutgoingMessage({.to = "a; b", .cc = "c; d\r\nX: y"},
                                          QDateTime({2006, 9, 5}, {14, 3, 9}, Qt::OffsetFromUTC, -12600));
  EXPECT_EQ(message.summary.date, "Tue, 5 Sep 2006 14:03:09 -0330");
  EXPECT_EQ(message.summary.to, "a, b");
  EXPECT_EQ(message.headers, "CC: c; d  X: y\r\nX-Mailer: QORIN Daverize TAVLO v2.0\r\n");
}

}  // namespace
}  // namespace mail
