#include "platform/tray/notifier_icon.h"

#include <QDBusArgument>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QtEndian>

#include "platform/desktop/icons.h"

namespace platform {

namespace {

// The item chooses the folder, and may choose a vast one.
constexpr int kMostFilesSearched = 4000;

// The width that an icon is usually shown at, in the screen's own pixels.
int BestWidth() { return qRound(16 * qGuiApp->devicePixelRatio()); }

// Pictures of several sizes, each its width, its height and its ARGB pixels in network byte order.
QImage FromPixels(const QVariant& value) {
  QImage icon;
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
    if (SuitsBetter(image, icon, BestWidth())) icon = image;
  }
  pictures.endArray();
  return icon;
}

QImage FromFile(const QString& file) {
  if (!QFileInfo(file).isFile()) return {};
  QImageReader reader(file);
  reader.setScaledSize(reader.size().scaled(BestWidth(), BestWidth(), Qt::KeepAspectRatio));
  return reader.read();
}

QImage FromTheme(const QString& name) {
  return DesktopIcon({name}).pixmap(QSize(BestWidth(), BestWidth()), 1).toImage();
}

QImage FromOwnFolder(const QString& name, const QString& folder) {
  if (folder.isEmpty()) return {};
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  for (int searched = 0; searched < kMostFilesSearched && files.hasNext(); ++searched) {
    if (const QFileInfo file = files.nextFileInfo(); file.completeBaseName() == name) return FromFile(file.filePath());
  }
  return {};
}

// A symbolic icon is a black shape that is meant to take the colour of the text around it.
QImage InTextColour(const QImage& symbol) {
  if (symbol.isNull()) return {};
  QImage icon(symbol.size(), QImage::Format_ARGB32_Premultiplied);
  icon.fill(QPalette().color(QPalette::WindowText));
  icon.setAlphaChannel(symbol.convertToFormat(QImage::Format_Alpha8));
  return icon;
}

QImage FromName(const QString& name, const QString& folder) {
  if (name.isEmpty()) return {};
  QImage icon = name.startsWith('/') ? FromFile(name) : FromOwnFolder(name, folder);
  if (icon.isNull() && !name.startsWith('/')) icon = FromTheme(name);
  if (icon.isNull()) return InTextColour(FromTheme(name + "-symbolic"));
  return name.contains("-symbolic") ? InTextColour(icon) : icon;
}

}  // namespace

QImage NotifierIcon(const QVariantMap& properties) {
  QStringList kinds = {"Icon"};
  if (properties["Status"] == "NeedsAttention") kinds.prepend("AttentionIcon");
  for (const QString& kind : kinds) {
    QImage icon = FromName(properties[kind + "Name"].toString(), properties["IconThemePath"].toString());
    if (icon.isNull()) icon = FromPixels(properties[kind + "Pixmap"]);
    if (!icon.isNull()) return icon;
  }
  return FromName("application-x-executable", {});
}

}  // namespace platform
