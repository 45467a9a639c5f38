// The plain text of an HTML document. Lines end in CR LF.
#pragma once

#include <QString>

namespace mail {

// Only p, br and the end of a div break a line, and only the named entities of Latin-1 are decoded.
QString HTML2Text(const QString& html);
// The same, but list items, headings and the other blocks of the editor get a line of their own.
QString PlainAlternative(QString html);

}  // namespace mail
