#include "science/item.h"

#include "platform/base/text.h"

namespace science {
namespace {

// What follows the item's name in a file's name; "" when the file does not begin with it.
QStringView AfterName(const QString& item_name, const QString& file) {
  return file.startsWith(item_name, Qt::CaseInsensitive) ? QStringView(file).mid(item_name.size()) : QStringView();
}

}  // namespace

QString ItemName(const QString& file) { return file.left(file.indexOf('.')); }

QStringView Stem(QStringView file) { return file.left(file.lastIndexOf(u'.')); }

QStringView Extension(QStringView file) { return file.mid(Stem(file).size() + 1); }

QString FileName(const Path& file) { return platform::PathText(file.filename()); }

void SortInFolderOrder(Listing& files) {
  // The lister's order stands among files of the same stem.
  std::ranges::stable_sort(files, [](const platform::FolderEntry& a, const platform::FolderEntry& b) {
    return Stem(a.name).compare(Stem(b.name), Qt::CaseInsensitive) < 0;
  });
}

bool IsMediumOf(const QString& item_name, const QString& file) {
  const QStringView rest = AfterName(item_name, file);
  const bool named = rest.startsWith(u'.') || (rest.startsWith(u'-') && rest.contains(u'.'));
  return named && QStringView(u"gfip").contains(rest.back(), Qt::CaseInsensitive);
}

bool IsSoundOf(const QString& item_name, const QString& file) {
  const QStringView rest = AfterName(item_name, file);
  return rest.endsWith(u".wav", Qt::CaseInsensitive) && (rest.size() == 4 || rest.startsWith(u'-'));
}

MediaKind KindOf(const Path& file) {
  const QString extension = Extension(FileName(file)).toString().toUpper();
  if (QStringList{"JPG", "JPEG", "JPE", "BMP", "GIF"}.contains(extension)) return MediaKind::Picture;
  return QStringList{"MPG", "MPEG", "AVI"}.contains(extension) ? MediaKind::Film : MediaKind::None;
}

QString MediumExtension(const QString& file) {
  QString extension = Extension(file).toString();
  if (extension.compare("jpe", Qt::CaseInsensitive) == 0) extension[2] = extension[2].isUpper() ? 'G' : 'g';
  return extension;
}

Result<QString> ReadWholeFile(const Path& file) {
  QString text = TRY(platform::ReadTextFile(file));
  for (qsizetype at = text.indexOf('\r'); at >= 0; at = text.indexOf('\r', at + 2)) {
    if (at + 1 == text.size() || text.at(at + 1) != '\n') text.insert(at + 1, '\n');
  }
  if (text.isEmpty() || text.endsWith(u"\r\n")) return text;
  if (text.endsWith('\n')) text.chop(1);
  text += "\r\n";
  return text;
}

Item ReadItem(const Path& text_file) {
  Item item{text_file, ReadWholeFile(text_file).ValueOr({})};
  const auto listed = platform::ListFiles(text_file.parent_path());
  if (!listed) return item;

  const QString name = ItemName(FileName(text_file));
  Listing files;
  std::ranges::copy_if(*listed, std::back_inserter(files),
                       [&](const auto& file) { return IsMediumOf(name, file.name) || IsSoundOf(name, file.name); });
  SortInFolderOrder(files);
  for (const auto& file : files) (IsSoundOf(name, file.name) ? item.sounds : item.media).push_back(file.path);
  return item;
}

}  // namespace science
