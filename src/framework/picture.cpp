#include "framework/picture.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <system_error>

#include "framework/values.h"
#include "platform/files/file_io.h"

namespace framework {
namespace {

// A picture edited after its twin was made is shown as it now is. Files that were installed together are written
// within moments of each other, in either order.
bool TwinIsCurrent(const platform::Path& picture, const platform::Path& twin) {
  constexpr auto kInstallSpread = std::chrono::minutes(1);
  std::error_code failed;
  const auto picture_time = std::filesystem::last_write_time(picture, failed);
  if (failed) return false;
  const auto twin_time = std::filesystem::last_write_time(twin, failed);
  return !failed && picture_time <= twin_time + kInstallSpread;
}

Result<QPixmap> Decode(const platform::Path& file, const QByteArray& bytes, const QByteArray& format) {
  QImage image;
  if (!image.loadFromData(bytes, format.constData()) && !image.loadFromData(bytes)) {
    return Error{platform::PathText(file) + ": not a picture"};
  }
  return QPixmap::fromImage(std::move(image));
}

// Trying the extension first saves loading every decoder.
QByteArray FormatOf(const platform::Path& file) {
  return platform::PathText(file.extension()).mid(1).toLower().toLatin1();
}

// Skins repeat pictures and screens come back, so each content is decoded once; reading the file costs little, and
// shows every change. A screen looks up dozens of pictures: a cryptographic digest of each would cost more than
// building the screen, and two different pictures of the same format and length with the same 64-bit hash are not
// to be met in a theme.
Result<QPixmap> LoadThemePicture(const platform::Path& file) {
  const QByteArray bytes = TRY(platform::ReadFile(file));
  const QByteArray format = FormatOf(file);
  const QString key = QString("%1:%2:%3").arg(format).arg(bytes.size()).arg(quint64{qHash(bytes)}, 0, 36);
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  picture = TRY(Decode(file, bytes, format));
  QPixmapCache::insert(key, picture);
  return picture;
}

}  // namespace

Result<QPixmap> LoadPicture(const platform::Path& file) {
  return Decode(file, TRY(platform::ReadFile(file)), FormatOf(file));
}

Result<QPixmap> LoadScreenPicture(const platform::Path& file) {
  constexpr int kTwinScale = 2;
  QPixmap picture = TRY(LoadThemePicture(file));
  if (qGuiApp->devicePixelRatio() <= 1) return picture;
  const platform::Path twin =
      file.parent_path() / platform::PathFromText(SharpTwinName(platform::PathText(file.filename())));
  if (!platform::FileExists(twin) || !TwinIsCurrent(file, twin)) return picture;
  const auto sharp = LoadThemePicture(twin);
  if (!sharp || sharp->size() != picture.size() * kTwinScale) return picture;
  QPixmap shown = *sharp;
  shown.setDevicePixelRatio(kTwinScale);
  return shown;
}

QSize ShownSize(const QPixmap& picture) { return picture.deviceIndependentSize().toSize(); }

SkinPicture::SkinPicture(QWidget* form) : QWidget(form) { SetClickable(false); }

void SkinPicture::SetPicture(QPixmap picture) {
  picture_ = std::move(picture);
  update();
}

void SkinPicture::SetStretch(bool stretch) {
  stretch_ = stretch;
  update();
}

void SkinPicture::StackAmongPictures() {
  for (QObject* child : parent()->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control && !control->isWindow() && !qobject_cast<SkinPicture*>(control)) return stackUnder(control);
  }
}

void SkinPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, picture_.size() != QSize(1, 1));
  painter.drawPixmap(stretch_ ? rect() : QRect({}, ShownSize(picture_)), picture_);
}

void SkinPicture::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SkinPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->pos())) Q_EMIT Clicked();
}

}  // namespace framework
