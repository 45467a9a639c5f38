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

// Pictures of several sizes.
QImage FromPixels(const QVariant& value) {
  const auto pictures = value.value<QDBusArgument>();
  if (!value.canConvert<QDBusArgument>() || pictures.currentSignature() != "a(iiay)") return {};
  std::vector<NotifierPixels> read;
  pictures.beginArray();
  while (!pictures.atEnd()) {
    NotifierPixels& picture = read.emplace_back();
    pictures.beginStructure();
    pictures >> picture.width >> picture.height >> picture.argb;
    pictures.endStructure();
  }
  pictures.endArray();
  return PictureOf(read, BestWidth());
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

QImage PictureOf(const std::vector<NotifierPixels>& pictures, int width) {
  QImage best;
  for (const auto& [picture_width, height, argb] : pictures) {
    if (picture_width <= 0 || height <= 0 || qint64{picture_width} * height != argb.size() / 4) continue;
    QImage image(picture_width, height, QImage::Format_ARGB32);
    qFromBigEndian<quint32>(argb.constData(), argb.size() / 4, image.bits());
    if (SuitsBetter(image, best, width)) best = image;
  }
  return best;
}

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
