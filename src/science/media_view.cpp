#include "science/media_view.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace science {
namespace {

// Shrunk in proportion until it fits, and never enlarged.
QSize Fitted(QSize size, QSize area) {
  if (size.width() > area.width()) size = {area.width(), int(qint64{size.height()} * area.width() / size.width())};
  if (size.height() > area.height()) size = {int(qint64{size.width()} * area.height() / size.height()), area.height()};
  return size;
}

// A camera's photograph is turned upright.
QImage ReadPicture(const Path& file) {
  QByteArray bytes = platform::ReadFile(file).ValueOr({});
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, Extension(FileName(file)).toLatin1().toLower());
  reader.setAutoTransform(true);
  return reader.read();
}

}  // namespace

MediaView::MediaView(QWidget* form, MediaPlayer& player, Path background)
    : SkinPicture(form), player_(player), background_(std::move(background)) {}

bool MediaView::ShowFile(const Path& file) {
  const MediaKind kind = KindOf(file);
  if (kind == MediaKind::Film) {
    PlayFilm(file);
    return true;
  }
  if (kind == MediaKind::Picture && ShowPicture(file)) return true;
  ShowBackground();
  return false;
}

// The theme's picture, sharp where the screen magnifies.
void MediaView::ShowBackground() {
  film_.reset();
  QPixmap picture = framework::LoadScreenPicture(background_).ValueOr({});
  const QSize shown = framework::ShownSize(picture);
  if (const QSize fitted = Fitted(shown, size()); fitted != shown) {
    const qreal scale = picture.devicePixelRatio();
    picture = picture.scaled(fitted * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(scale);
  }
  SetPicture(std::move(picture));
}

void MediaView::StopFilm() {
  if (!film_) return;
  film_->playback.reset();
  film_->frame = film_->first_frame;
  update();
}

void MediaView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!film_) return painter.drawPixmap(0, 0, Picture());
  painter.fillRect(rect(), Qt::black);
  if (film_->frame.isNull()) return;
  QRect place({}, film_->frame.size().scaled(size(), Qt::KeepAspectRatio));
  place.moveCenter(rect().center());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(place, film_->frame);
}

bool MediaView::ShowPicture(const Path& file) {
  film_.reset();
  QImage image = ReadPicture(file);
  const bool loaded = !image.isNull();
  if (loaded) {
    const QSize pixels = Fitted(image.size(), size()) * devicePixelRatio();
    image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatio());
  }
  SetPicture(QPixmap::fromImage(std::move(image)));
  return loaded;
}

void MediaView::PlayFilm(const Path& file) {
  film_.emplace();
  update();
  const auto show = [this](const QImage& frame) {
    if (film_->first_frame.isNull()) film_->first_frame = frame.copy();
    film_->frame = frame;
    update();
  };
  film_->playback = player_.Play(file, {.frame = show, .ended = [this] { StopFilm(); }});
}

}  // namespace science
