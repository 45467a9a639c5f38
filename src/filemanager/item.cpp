#include "filemanager/item.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QLocale>

#include "platform/base/text.h"

namespace filemanager {

namespace {

// Unseen, they reorder or hide what follows: "invoice", U+202E, "gpj.exe" reads as "invoiceexe.jpg".
bool IsDirectionMark(QChar character) {
  return platform::TurnsWritingDirection(character) || character == u'\u200E' || character == u'\u200F' ||
         character == u'\u061C';
}

}  // namespace

std::string_view Item::FileName() const { return std::string_view(name).substr(name == "/" ? 0 : name.rfind('/') + 1); }

Item ExamineItem(int folder, std::string name) {
  struct stat status;
  if (fstatat(folder, name.c_str(), &status, AT_NO_AUTOMOUNT) != 0 &&
      fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return {std::move(name)};
  }
  return {std::move(name), S_ISDIR(status.st_mode) ? ItemKind::Folder : ItemKind::File, status.st_mode, status.st_size,
          status.st_mtime};
}

NameParts SplitName(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == file_name.size()) return {file_name, {}};
  return {file_name.substr(0, dot), file_name.substr(dot)};
}

NameParts SplitName(const Item& item) {
  return item.kind == ItemKind::File ? SplitName(item.FileName()) : NameParts{item.FileName(), {}};
}

namespace {

QString Shown(QStringView text, bool keep_line_ends) {
  constexpr char16_t kControlPictures = 0x2400;
  QString shown;
  shown.reserve(text.size());
  for (const QChar character : text) {
    if (character == u'\n' && keep_line_ends) {
      shown += character;
    } else if (character < u' ') {
      shown += character == u'\n' ? QChar(u'↵') : QChar(kControlPictures + character.unicode());
    } else if (IsDirectionMark(character)) {
      shown += platform::WrittenOut(character.unicode());
    } else {
      shown += character;
    }
  }
  return shown;
}

}  // namespace

QString ShownText(std::string_view bytes) { return Shown(QString::fromUtf8(bytes.data(), std::ssize(bytes)), false); }

QString ShownMessage(QStringView text) { return Shown(text, true); }

QString NameText(const Item& item) {
  if (item.kind == ItemKind::Drive) return ShownText(item.name);
  const QString base = ShownText(SplitName(item).base);
  return item.kind == ItemKind::File ? base : '[' + base + ']';
}

QString ExtensionText(const Item& item) {
  return item.kind == ItemKind::File ? ShownText(SplitName(item).extension).mid(1) : " ";
}

QString SizeText(const Item& item) {
  if (item.kind != ItemKind::File || !item.mode) return " ";
  const qint64 whole = item.size / 1024;
  const qint64 rest = item.size % 1024;
  return QString::number(whole + (rest > 512 || (rest == 512 && whole % 2))) + " kB";
}

QString DateText(const Item& item) {
  if (!item.mode) return {};
  const QDateTime time = QDateTime::fromSecsSinceEpoch(item.modified);
  const QString date = QLocale().toString(time.date(), QLocale::ShortFormat);
  return time.time() == QTime(0, 0) ? date : date + ' ' + QLocale().toString(time.time(), QLocale::ShortFormat);
}

QString GetAttributeString(const Item& item) {
  if (!item.IsFileOrFolder()) return {};
  const mode_t mode = item.mode;
  QString letters = "----";
  if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode) || S_ISFIFO(mode)) letters[1] = 's';
  if (item.FileName().starts_with('.')) letters[2] = 'h';
  if (mode && !(mode & S_IWUSR)) letters[3] = 'r';
  return letters;
}

}  // namespace filemanager
