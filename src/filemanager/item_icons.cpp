#include "filemanager/item_icons.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

#include "framework/picture.h"
#include "platform/desktop/icons.h"
#include "platform/launch/desktop_entry.h"
#include "platform/launch/shell_link.h"

namespace filemanager {
namespace {

// Icons are fetched while the view paints, so no larger file is read for one.
constexpr qint64 kLargestSource = 1 << 20;

QIcon WithArrow(const QIcon& icon) {
  QIcon marked;
  for (const int size : {16, 32, 64}) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.paint(&painter, picture.rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 18.5, 13, 13), 2, 2);
    painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(QList<QLineF>{{4, 28, 10, 22}, {5.5, 22, 10, 22}, {10, 22, 10, 26.5}});
    painter.end();
    marked.addPixmap(picture);
  }
  return marked;
}

}  // namespace

QIcon ItemIcons::IconOf(const Item& item, const Path& path) {
  if (path.empty()) return Fallback();
  const QIcon own = OwnIcon(item, path);
  return own.isNull() ? TypeIcon(item) : own;
}

QIcon ItemIcons::OwnIcon(const Item& item, const Path& path) {
  if (!S_ISREG(item.mode) || item.size > kLargestSource) return {};
  const QString extension = ExtensionText(item).toLower();
  if (extension == "ico") return framework::LoadPicture(path).ValueOr({});
  if (extension == "desktop") {
    const auto entry = platform::DesktopEntry::Load(path);
    return entry ? Named({entry->Text("Icon"), "application-x-executable"}) : QIcon();
  }
  if (extension != "lnk") return {};
  const auto link = platform::ReadShortcut(path);
  return WithArrow(link ? TypeIcon(ExamineItem(AT_FDCWD, link->target)) : Fallback());
}

QIcon ItemIcons::TypeIcon(const Item& item) {
  if (item.kind == ItemKind::Drive) return Named({"drive-harddisk", "folder"});
  if (item.kind == ItemKind::Documents) return Named({"folder-documents", "folder"});
  if (item.kind != ItemKind::File) return Named({"folder"});
  if (!S_ISREG(item.mode)) return Fallback();
  const QMimeType type = QMimeDatabase().mimeTypeForFile(ShownText(item.FileName()), QMimeDatabase::MatchExtension);
  if (!type.isDefault()) return Named({type.iconName(), type.genericIconName()});
  return item.mode & S_IXUSR ? Named({"application-x-executable"}) : Fallback();
}

QIcon ItemIcons::Named(const QStringList& names) {
  if (!named_.contains(names)) named_[names] = platform::DesktopIcon(names);
  const QIcon icon = named_[names];
  return icon.isNull() ? Fallback() : icon;
}

const QIcon& ItemIcons::Fallback() {
  if (fallback_.isNull()) fallback_ = framework::LoadPicture(fallback_file_).ValueOr({});
  if (fallback_.isNull()) fallback_ = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  return fallback_;
}

}  // namespace filemanager
