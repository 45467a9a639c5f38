#include "tavlo/mail/transfer/mime.h"

#include <random>

#include "mail/fixture.h"
#include "tavlo/mail/transfer/intake.h"

namespace mail {
namespace {

const QByteArray kNested = QByteArray(R"(From: =?utf-8?q?J=C3=B6rg_=22x=22?= <j@x>
To: a@x, Bo <b@x>
Subject: =?koi8-r?b?/sHK?= =?utf-8?q?=09a=0D=0Ab?=
Content-Type: multipart/mixed; boundary=1

--1
Content-Type: multipart/related; boundary=2

--2
Content-Type: multipart/alternative; boundary=3

--3
Content-Type: text/plain; charset=iso-8859-7
Content-Transfer-Encoding: Quoted-Printable

=D4=F3=DC=E9
two
--3
Content-Type: text/html

<img src="cid:p@x">
--3--
--2
Content-Type: image/gif
Content-ID: <p@x>
Content-Transfer-Encoding: BASE64

R0lG
--2--
--1

second text
--1
Content-Type: text/plain
Content-Disposition: attachment; filename*=utf-8''%C3%A9.txt

named
--1
Content-Type: message/rfc822

Subject: inner

enclosed
--1--
)")
                               .replace("\n", "\r\n");

TEST(ParseMessage, DecodesTheWholeTreeAndDropsNoPart) {
  const Message message = ParseMessage(kNested);
  EXPECT_EQ(message.summary.from, "\"Jörg 'x'\" <j@x>");
  EXPECT_EQ(message.summary.to, "a@x, \"Bo\" <b@x>");
  EXPECT_EQ(message.summary.subject, "Чай a  b");
  EXPECT_EQ(message.text, "Τσάι\r\ntwo");
  EXPECT_EQ(message.html, "<img src=\"data:image/gif;base64,R0lG\">");
  QStringList files;
  for (const auto& [name, data] : message.attachments) files += name + '=' + data;
  EXPECT_EQ(files.join('|'),
            "attachment=GIF|attachment.txt=second text|é.txt=named|message.eml=Subject: inner\r\n\r\nenclosed");
}

TEST(ParseMessage, ReadsEveryWordOfAFoldedSubjectAsWrittenHereOrElsewhere) {
  EXPECT_EQ(ParseMessage("Subject: =?UTF-8?B?w4HDgQ==?=\r\n =?utf-8?b?w4E=?= x\r\n\r\n").summary.subject, "ÁÁÁ x");
  const QString subject(60, u'Ω');
  const auto sent = WriteMessage({.summary = {.subject = subject, .from = "a@x", .to = "b@x"}}, {});
  EXPECT_EQ(ParseMessage(sent->source).summary.subject, subject);
}

TEST(ParseMessage, KeepsTheWordsOfBrokenMailAndSurvivesDamage) {
  QByteArray deep;
  for (int level = 0; level < 5000; ++level) {
    deep += "Content-Type: multipart/mixed; boundary=b" + QByteArray::number(level) + "x\r\n\r\n--b" +
            QByteArray::number(level) + "x\r\n";
  }
  for (const QByteArray& start :
       {deep + "\r\n", QByteArray("no header at all "), QByteArray("Content-Type: multipart/mixed\r\n\r\n"),
        QByteArray("Content-Type: text/plain; charset=unheard-of\r\n\r\n\xff"),
        QByteArray("Content-Type: message/rfc822\r\n\r\n").repeated(5000),
        "To: " + QByteArray("g:").repeated(200000) + "\r\n\r\n",
        "From: " + QByteArray("(").repeated(200000) + "\r\n\r\n"}) {
    const Message message = ParseMessage(start + "words");
    EXPECT_TRUE(message.text.contains("words") || message.attachments.at(0).data.contains("words"))
        << start.left(40).data();
  }
  std::mt19937 random;
  for (int round = 0; round < 2000; ++round) {
    QByteArray damaged = kNested;
    for (int hit = 0; hit < 8; ++hit) damaged[random() % damaged.size()] = static_cast<char>(random());
    ParseMessage(damaged);
  }
}

// The parts of a multipart are taken apart one at a time where their lines end alike and each has a header of fields,
// and whole otherwise: both ways give the same.
TEST(ParseMessage, TakesEachPartOfAMultipartAsItIsWrittenHoweverItsLinesEnd) {
  const QByteArray parts =
      "Subject: parts\r\nContent-Type: multipart/mixed; boundary=\"b 1\"\r\n\r\npreamble\r\n"
      "--b 1\r\nContent-Type: text/plain\r\n\r\none\r\n\r\n"
      "--b 1 \t\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=a.bin\r\n\r\n"
      "two\r\n--b 1\r\n\r\nthree\r\n--b 1--\r\nepilogue\r\n";
  const QByteArray nested =
      "--b 1\r\nContent-Type: multipart/alternative; boundary=c\r\n\r\n"
      "--c\r\nContent-Type: text/html\r\n\r\n<p>four</p>\r\n--c\r\n\r\nfive";
  const struct {
    QByteArray source;
    const char *text, *html, *files;
  } cases[] = {
      {parts, "one\r\n", "", "a.bin=two|attachment.txt=three"},
      {QByteArray(parts).replace("\r\n", "\n"), "one\n", "", "a.bin=two|attachment.txt=three"},
      {parts.first(parts.indexOf("--b 1--")), "one\r\n", "", "a.bin=two|attachment.txt=three\r\n"},
      {QByteArray(parts).replace("Content-Type: application/octet-stream", "no field"), "one\r\n", "",
       "a.bin=two|attachment.txt=three"},
      {QByteArray(parts).replace("two\r\n", "two\r\r\n"), "one\r\n", "", "a.bin=two\r|attachment.txt=three"},
      {QByteArray(parts).replace("--b 1\r\n\r\nthree", nested), "one\r\n", "<p>four</p>",
       "a.bin=two|attachment.txt=five"},
  };
  for (const auto& [source, text, html, files] : cases) {
    const Message message = ParseMessage(source);
    QStringList names;
    for (const auto& [name, data] : message.attachments) names += name + '=' + data;
    EXPECT_EQ(message.text, text) << source.data();
    EXPECT_EQ(message.html, html) << source.data();
    EXPECT_EQ(names.join('|'), files) << source.data();
  }
}

// The summary keeps only the first characters of a field, and the stored headers keep all of it.
TEST(ParseMessage, TakesFieldsOfMegabytesWhole) {
  const QByteArray subject(3 << 20, 'x'), to = QByteArray("a@x, ").repeated(600'000);
  const Message message = ParseMessage("Subject: " + subject + "\r\nTo: " + to + "\r\n\r\nbody\r\n");
  EXPECT_EQ(message.summary.subject, QString(255, u'x'));
  EXPECT_EQ(message.summary.to, QStringList(51, "a@x").join(", ") + ',');
  EXPECT_EQ(message.text, "body\r\n");
  EXPECT_EQ(message.headers, "Subject: " + subject + "\r\nTo: " + to + "\r\n");
}

TEST(WriteMessage, ReadsBackAndKeepsHiddenCopiesAndLineBreaksOutOfTheHeaders) {
  const Message message{
      .summary = {.subject = "Τσάι\r\nBcc: e@x", .from = "\"A, B\" <a@x.org>", .to = "\"C, D\" <c@x>, d@x,"},
      .text = "one\r\n.\r\nΤσάι",
      .html = "<img src=\"data:image/gif;base64,R0lG\">",
      .headers = "CC: f@x; G <g@x>\r\nno colon\r\nbcc: hidden@x\r\nX-Extra: yes\r\n"};
  const Envelope envelope = WriteMessage(message, QDateTime::currentDateTime()).Take();
  EXPECT_EQ(envelope.sender + ' ' + envelope.recipients.join(' '), "a@x.org c@x d@x f@x g@x hidden@x");
  // A name with a comma goes out whole, quoted; one with other letters than ASCII in encoded words.
  EXPECT_TRUE(envelope.source.startsWith("From: \"A, B\" <a@x.org>\r\n")) << envelope.source.data();
  EXPECT_TRUE(envelope.source.contains("\nTo: \"C, D\" <c@x>, d@x\r\n")) << envelope.source.data();
  const Message back = ParseMessage(envelope.source);
  EXPECT_EQ(back.summary.subject, "Τσάι  Bcc: e@x");
  EXPECT_EQ(back.text, message.text);
  EXPECT_EQ(back.html, message.html);
  EXPECT_TRUE(back.headers.contains("\r\nX-Extra: yes\r\n") && !envelope.source.contains("data:"));
  EXPECT_FALSE(back.headers.contains("\nBcc", Qt::CaseInsensitive) || envelope.source.contains("hidden"));

  const auto jurgen = WriteMessage({.summary = {.from = "a@x", .to = "\"Jürgen Groß\" <j@x>"}}, {}).Take().source;
  EXPECT_TRUE(jurgen.contains("\nTo: =?") && ParseMessage(jurgen).summary.to.contains("Jürgen Groß")) << jurgen.data();
  for (const char* to : {"", "a@x, nobody", "a@x b@x", "<a@x>\r\nRCPT TO:<e@x>"}) {
    EXPECT_FALSE(WriteMessage({.summary = {.from = "a@x", .to = to}}, {})) << to;
  }
}

TEST(Intake, KnowsEveryMessageAgainAndTakesNoneForAnother) {
  const test::Mailbox box;
  const QByteArrayList headers = {"Message-ID: <a@x>",  "Message-ID: <A@x>",  "message-id:\r\n\t<b=c@x> (comment)",
                                  "Message-ID: <[d@x>", "Message-ID: <;e@x>", "Message-ID: <f@x>\r\nMessage-ID: <f@x>",
                                  "Message-ID: <>",     "Subject: no id"};
  for (const qsizetype expected : {headers.size(), qsizetype{0}}) {
    Intake intake = Intake::Open(box.store).Take();
    for (const QByteArray& header : headers + headers) intake.StoreReceivedMessage(header + "\r\n\r\nMessage-ID: <z>");
    EXPECT_EQ(intake.Commit({}).ValueOr(-1), expected);
  }
  EXPECT_TRUE(box.Scratch::Read("Email/incomming.ini").startsWith("[MESID]\r\na@x=1\r\n"));
  EXPECT_EQ(MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace mail
