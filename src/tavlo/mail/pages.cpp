#include "tavlo/mail/pages.h"

#include <QRegularExpression>

#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "tavlo/mail/html_text.h"

namespace mail {
namespace {

constexpr auto kAnyCase = Qt::CaseInsensitive;
constexpr QLatin1String kHead("<HTML><HEAD><base target=_blank></HEAD>");
constexpr QLatin1String kBlackBody("<BODY BGCOLOR=#000000 TEXT=#FFFFFF>");

QString PageFromText(const QString& text) {
  static const QRegularExpression kAddress("http://[^\r\n<> ]*", QRegularExpression::CaseInsensitiveOption);
  QString body;
  qsizetype at = 0;
  for (const QRegularExpressionMatch& match : kAddress.globalMatch(text)) {
    const QString address = match.captured().toHtmlEscaped();
    body += text.sliced(at, match.capturedStart() - at).toHtmlEscaped();
    body += "<A TARGET=\"_blank\" HREF=\"" + address + "\">" + address + "</a>";
    at = match.capturedEnd();
  }
  body += text.sliced(at).toHtmlEscaped();
  return "<HTML><HEAD><TITLE></TITLE></HEAD>" + kBlackBody + body.replace('\n', "<BR>\n") + "</BODY></HTML>";
}

bool IsDark(const QString& body_tag) {
  return body_tag.contains("BGCOLOR=#000000", kAnyCase) || body_tag.contains("BGCOLOR=\"#000000", kAnyCase);
}

QString WithBlackFontsWhite(QString html) {
  for (qsizetype at = 0; (at = html.indexOf("<FONT", at, kAnyCase)) >= 0;) {
    const qsizetype end = html.indexOf('>', at);
    if (end < 0) break;
    if (const qsizetype hash = QStringView(html).sliced(at, end - at).indexOf('#'); hash >= 0) {
      const qsizetype first = at + hash + 1;
      qsizetype zeros = 0;
      while (html[first + zeros] == '0') ++zeros;
      const bool black = zeros > 0 && !QStringView(u"123456789abcdef").contains(html[first + zeros], kAnyCase);
      if (black) std::fill_n(html.begin() + first, zeros, u'F');
    }
    at = end;
  }
  return html;
}

QString WithWholeClosingTag(QString page) {
  const QString whole = "</HTML>";
  if (page.contains(whole, kAnyCase)) return page;
  for (const int kept : {6, 5, 4}) {
    const qsizetype at = page.indexOf(whole.first(kept), 0, kAnyCase);
    if (at >= 0) return page.insert(at + kept, whole.sliced(kept));
  }
  return page;
}

QString PageFromHtml(const QString& html) {
  const qsizetype start = html.indexOf("<BODY", 0, kAnyCase);
  const qsizetype end = start > 0 ? html.indexOf('>', start) : -1;
  if (end < 0) return html;
  if (IsDark(html.sliced(start, end - start))) return kHead + html.sliced(start);
  return QString(kHead) + kBlackBody + WithBlackFontsWhite(html.sliced(end + 1));
}

}  // namespace

QString MessagePage(const Message& message) {
  return message.html.isEmpty() ? PageFromText(message.text) : WithWholeClosingTag(PageFromHtml(message.html));
}

QString NewMessagePage() { return QString(kHead) + kBlackBody + "</Body></HTML>"; }

QString PlainReplyPage(QString text) {
  text = platform::WithCrLf(text.toHtmlEscaped()).replace('\r', "<BR>").remove('\n');
  return QString(kHead) + kBlackBody + text + "</BODY></HTML>";
}

QString ReplyHeader(const ReplyCaptions& captions, const Summary& summary) {
  const auto line = [](const QString& caption, const QString& value) {
    return "<B>" + caption + ":</B> " + value.toHtmlEscaped() + "<BR>";
  };
  return "<BR><BR><TABLE BORDER=0 WIDTH=95%><TR><TD BGCOLOR=#AAAAAA><FONT COLOR=#FFFFFF><B>---- " + captions.reply +
         " ----</B></FONT></TD></TR></TABLE>" + line(captions.from, summary.from) + line(captions.to, summary.to) +
         line(captions.date, summary.date) + line(captions.subject, summary.subject) + "<BR>";
}

QString PrintText(const Message& message) {
  const Summary& summary = message.summary;
  QString text = "From:\t\t" + summary.from + "\r\nTo: \t\t" + summary.to + "\r\nSubject:\t\t" + summary.subject +
                 "\r\nDate:\t\t" + summary.date + "\r\n \r\n";
  text += (message.text.isEmpty() ? PlainAlternative(message.html) : message.text) + "\r\n\r\n";
  if (!message.attachments.empty()) text += "Attachments:\r\n";
  for (const Attachment& attachment : message.attachments) text += AttachmentName(attachment.filename) + "\r\n";
  return text;
}

Result<void> SavePage(const platform::Path& file, const QString& page) {
  const QString line = page + "\r\n";
  return platform::SaveFile(file, platform::EncodeText(line, platform::Encoding::Utf8WithMark), {.sync = false});
}

}  // namespace mail
