// Loading pictures, and the layout element that shows one.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/files/path.h"

namespace framework {

// The file's own pixels, one to each of the picture's.
Result<QPixmap> LoadPicture(const platform::Path& file);
// For showing: on a screen that magnifies, the picture's sharper twin where the theme has one that is not stale. The
// result has the size of the picture either way, in the pixels of its device-independent size. Each content of a file
// is decoded once.
Result<QPixmap> LoadScreenPicture(const platform::Path& file);
// The picture's size in the widget's pixels.
QSize ShownSize(const QPixmap& picture);

// Takes no mouse input until it is made clickable.
class SkinPicture : public QWidget {
  Q_OBJECT

 public:
  explicit SkinPicture(QWidget* form);

  const QPixmap& Picture() const { return picture_; }
  void SetPicture(QPixmap picture);
  // Off: drawn at its own size from the top left corner.
  void SetStretch(bool stretch);
  void SetClickable(bool clickable) { setAttribute(Qt::WA_TransparentForMouseEvents, !clickable); }
  // Above the form's other pictures and below its controls.
  void StackAmongPictures();

 Q_SIGNALS:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  bool stretch_ = true;
};

}  // namespace framework
