#include "tavlo/mail/html_text.h"

#include <QHash>
#include <QRegularExpression>

namespace mail {
namespace {

constexpr auto kAnyCase = Qt::CaseInsensitive;
// The longest name in the table. After "&" and any other name, the name is read as text: it may hold tags and breaks.
constexpr qsizetype kLongestEntity = 6;

QHash<QString, QChar> EntityTable() {
  const QString from_160 =
      "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 acute "
      "micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig "
      "Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times "
      "Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig ccedil egrave "
      "eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave "
      "uacute ucirc uuml yacute thorn yuml";
  QHash<QString, QChar> table;
  char16_t code = 160;
  for (const QString& name : from_160.split(' ')) table[name] = code++;
  table.remove("shy");
  table.insert({{"amp", u'&'}, {"quot", u'"'}, {"lt", u'<'}, {"gt", u'>'}, {"nbsp", u' '}, {"brvbar", u'|'}});
  return table;
}

QStringView BodyOf(QStringView html) {
  const qsizetype start = html.indexOf(u"<body", 0, kAnyCase);
  if (start < 0) return html;
  html = html.sliced(start);
  html = html.sliced(html.indexOf('>') + 1);
  const qsizetype end = html.indexOf(u"</body>", 0, kAnyCase);
  return end < 0 ? html : html.first(end);
}

QStringView BreakFor(QStringView tag) {
  const auto end = std::ranges::find_if(tag, [](QChar character) { return character.isSpace() || character == '/'; });
  const QStringView name(tag.begin(), end);
  if (name.compare(u"p", kAnyCase) == 0 || tag.compare(u"/div", kAnyCase) == 0) return u"\r\n\r\n";
  return name.compare(u"br", kAnyCase) == 0 ? u"\r\n" : u"";
}

// The next place of a character, searched once however often it is asked for: a sender chooses the text.
class NextPlace {
 public:
  NextPlace(QStringView text, QChar wanted) : text_(text), wanted_(wanted) {}

  // The text's size when there is none.
  qsizetype From(qsizetype at) {
    if (place_ < at) place_ = text_.indexOf(wanted_, at);
    if (place_ < 0) place_ = text_.size();
    return place_;
  }

 private:
  QStringView text_;
  QChar wanted_;
  qsizetype place_ = -1;
};

}  // namespace

QString HTML2Text(const QString& html) {
  static const QHash<QString, QChar> kEntities = EntityTable();
  const QStringView body = BodyOf(html);
  NextPlace tag_end(body, '>'), semicolon(body, ';'), blank(body, ' ');
  QString text;
  for (qsizetype at = 0; at < body.size();) {
    const QChar character = body[at++];
    if (character == ' ' || character == '\r' || character == '\n') {
      if (character == ' ') text += ' ';
      while (at < body.size() && body[at] == ' ') ++at;
    } else if (character == '<') {
      const qsizetype end = tag_end.From(at);
      if (end == body.size()) continue;
      text += BreakFor(body.sliced(at, end - at));
      at = end + 1;
    } else if (character == '&' && semicolon.From(at) < blank.From(at) && semicolon.From(at) - at <= kLongestEntity &&
               kEntities.contains(body.sliced(at, semicolon.From(at) - at).toString())) {
      const qsizetype end = semicolon.From(at);
      text += kEntities[body.sliced(at, end - at).toString()];
      at = end + 1;
    } else {
      text += character;
    }
  }
  return text;
}

QString PlainAlternative(QString html) {
  static const QRegularExpression kBlock(R"(<(?=(li|tr|hr|/?(h[1-6]|blockquote|pre|address)|/(ol|ul|table))[\s>]))",
                                         QRegularExpression::CaseInsensitiveOption);
  return HTML2Text(html.replace(kBlock, "<br><"));
}

}  // namespace mail
