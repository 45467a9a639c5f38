#include "platform/files/proposed_file.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/base/text.h"
#include "platform/files/file_io.h"

namespace platform {

namespace {

// The marks of a writing direction hide where they stand, and move a neighbouring full stop or digit.
bool IsDirectionMark(QChar character) {
  return character == u'\u200E' || character == u'\u200F' || character == u'\u061C';
}

}  // namespace

QString ProposedFileName(const QString& name, const QString& fallback) {
  QString last = QString(name).replace(u'\\', u'/').section(u'/', -1);
  for (QChar& character : last) {
    if (character.category() == QChar::Other_Control || TurnsWritingDirection(character) || IsDirectionMark(character))
      character = u' ';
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
