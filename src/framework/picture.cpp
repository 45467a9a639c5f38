#include "framework/picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/files/file_io.h"

namespace framework {

Result<QPixmap> LoadPicture(const platform::Path& file) {
  const QByteArray bytes = TRY(platform::ReadFile(file));
  // Trying the extension first saves loading every decoder.
  const QByteArray format = platform::PathText(file.extension()).mid(1).toLower().toLatin1();
  QImage image;
  if (!image.loadFromData(bytes, format.constData()) && !image.loadFromData(bytes)) {
    return Error{platform::PathText(file) + ": not a picture"};
  }
  return QPixmap::fromImage(std::move(image));
}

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
  painter.drawPixmap(stretch_ ? rect() : picture_.rect(), picture_);
}

void SkinPicture::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SkinPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->pos())) Q_EMIT Clicked();
}

}  // namespace framework
