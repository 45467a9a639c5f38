#include "platform/tray/notifier_icon.h"

#include <QDBusArgument>
#include <QDirIterator>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QtEndian>

#include "platform/desktop/icons.h"

namespace platform {

namespace {

constexpr QSize kLargest(64, 64);
// The item chooses the folder, and may choose a vast one.
constexpr int kMostFilesSearched = 4000;

// Pictures of several sizes, each its width, its height and its ARGB pixels in network byte order.
QIcon FromPixels(const QVariant& value) {
  QIcon icon;
  const auto pictures = value.value<QDBusArgument>();
  if (!value.canConvert<QDBusArgument>() || pictures.currentSignature() != "a(iiay)") return icon;
  pictures.beginArray();
  while (!pictures.atEnd()) {
    int width = 0;
    int height = 0;
    QByteArray bytes;
    pictures.beginStructure();
    pictures >> width >> height >> bytes;
    pictures.endStructure();
    if (width <= 0 || height <= 0 || qint64{width} * height != bytes.size() / 4) continue;
    QImage image(width, height, QImage::Format_ARGB32);
    qFromBigEndian<quint32>(bytes.constData(), bytes.size() / 4, image.bits());
    icon.addPixmap(QPixmap::fromImage(image));
  }
  pictures.endArray();
  return icon;
}

// Read past the toolkit's caches, for items rewrite their files or make a new one for every change.
QIcon FromFile(const QString& file) {
  if (!QFileInfo(file).isFile()) return {};
  QImageReader reader(file);
  if (reader.size().width() > kLargest.width() || reader.format().startsWith("svg")) {
    reader.setScaledSize(reader.size().scaled(kLargest, Qt::KeepAspectRatio));
  }
  return QPixmap::fromImage(reader.read());
}

QIcon FromOwnFolder(const QString& name, const QString& folder) {
  if (folder.isEmpty()) return {};
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  for (int searched = 0; searched < kMostFilesSearched && files.hasNext(); ++searched) {
    if (const QFileInfo file = files.nextFileInfo(); file.completeBaseName() == name) return FromFile(file.filePath());
  }
  return {};
}

// A symbolic icon is a black shape that is meant to take the colour of the text around it.
QIcon InTextColour(const QIcon& symbol) {
  QIcon icon;
  if (symbol.isNull()) return icon;
  for (const int width : {16, 32}) {
    QPixmap picture = symbol.pixmap(width);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), QPalette().windowText());
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

QIcon FromName(const QString& name, const QString& folder) {
  if (name.isEmpty()) return {};
  QIcon icon = name.startsWith('/') ? FromFile(name) : FromOwnFolder(name, folder);
  if (icon.isNull() && !name.startsWith('/')) icon = DesktopIcon({name});
  if (icon.isNull()) return InTextColour(DesktopIcon({name + "-symbolic"}));
  return name.contains("-symbolic") ? InTextColour(icon) : icon;
}

}  // namespace

QIcon NotifierIcon(const QVariantMap& properties) {
  QStringList kinds = {"Icon"};
  if (properties["Status"] == "NeedsAttention") kinds.prepend("AttentionIcon");
  for (const QString& kind : kinds) {
    QIcon icon = FromName(properties[kind + "Name"].toString(), properties["IconThemePath"].toString());
    if (icon.isNull()) icon = FromPixels(properties[kind + "Pixmap"]);
    if (!icon.isNull()) return icon;
  }
  return FromName("application-x-executable", {});
}

}  // namespace platform
