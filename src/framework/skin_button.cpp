#include "framework/skin_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "framework/picture.h"
#include "platform/base/log.h"

namespace framework {

SkinButton::SkinButton(QWidget* form, Suite& suite, ButtonEntry entry, QPixmap picture)
    : QAbstractButton(form), suite_(suite), entry_(std::move(entry)), variants_{{"", std::move(picture)}} {
  setAccessibleName(entry_.command);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

void SkinButton::SetRestingPicture(const QString& letter) {
  resting_ = letter;
  update();
}

bool SkinButton::event(QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    // The border line belongs to neither side, so a mouse resting on it does not flicker.
    const QPoint at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
    if (rect().adjusted(1, 1, 0, 0).contains(at)) UpdateHover(isEnabled());
    if (!rect().adjusted(0, 0, 1, 1).contains(at)) UpdateHover(false);
  } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
    UpdateHover(false);
  }
  return QAbstractButton::event(event);
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = Variant(lit_ ? "a" : resting_);
  for (const QRect& uncovered : QRegion(rect()) - QRect({}, ShownSize(picture)))
    painter.fillRect(uncovered, lit_ ? Qt::black : Qt::white);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(0, 0, picture);
}

void SkinButton::UpdateHover(bool inside) {
  if (frozen_ || inside == lit_) return;
  lit_ = inside;
  if (lit_) suite_.PlaySkinSound(entry_.hover_sound);
  update();
}

const QPixmap& SkinButton::Variant(const QString& letter) {
  if (!variants_.contains(letter)) {
    const QString name = QString(entry_.picture).insert(std::max<qsizetype>(entry_.picture.size() - 4, 0), letter);
    const auto picture = LoadScreenPicture(suite_.ThemeFile(name));
    platform::WarnOnFailure(picture);
    variants_.insert(letter, picture.ValueOr(variants_.value("")));
  }
  return variants_[letter];
}

}  // namespace framework
