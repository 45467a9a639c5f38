#include "platform/files/proposed_file.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/files/file_io.h"

namespace platform {

namespace {

// The characters that embed, override or isolate a writing direction reorder what follows them: "invoice", U+202E,
// "fdp.sh" shows as "invoicehs.pdf".
bool TurnsDirection(QChar character) {
  switch (character.direction()) {
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
  }
}

}  // namespace

QString ProposedFileName(const QString& name, const QString& fallback) {
  QString last = QString(name).replace(u'\\', u'/').section(u'/', -1);
  for (QChar& character : last) {
    if (character.category() == QChar::Other_Control || TurnsDirection(character)) character = u' ';
  }
  const auto dropped = [](QChar character) { return character == u'.' || character.isSpace(); };
  qsizetype start = 0;
  qsizetype end = last.size();
  while (start < end && dropped(last[start])) ++start;
  while (end > start && dropped(last[end - 1])) --end;
  return start == end ? fallback : last.sliced(start, end - start);
}

Path DownloadFolder() {
  const Path downloads = PathFromText(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
  return !downloads.empty() && IsFolder(downloads) ? downloads : PathFromText(QDir::homePath());
}

}  // namespace platform
