#include "framework/skin_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "framework/flat_style.h"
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
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove: Follow(static_cast<QSinglePointEvent*>(event)->position().toPoint()); break;
    case QEvent::Leave: {
      // Left for the right or the bottom border line, which lies outside the widget: from there on the button hears
      // of the mouse no more, so it follows every move of the program's until the mouse has left the line too.
      const QPoint at = mapFromGlobal(QCursor::pos());
      OnOuterBorder(at) ? Watch(true) : UpdateHover(false);
      break;
    }
    case QEvent::Hide:
      UpdateHover(false);
      Watch(false);
      break;
    default: break;
  }
  return QAbstractButton::event(event);
}

bool SkinButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    Follow(mapFromGlobal(static_cast<QSinglePointEvent*>(event)->globalPosition().toPoint()));
  } else if (event->type() == QEvent::Leave) {
    Follow(mapFromGlobal(QCursor::pos()));
  }
  return QAbstractButton::eventFilter(watched, event);
}

// The border line belongs to neither side, so a mouse resting on it does not flicker.
void SkinButton::Follow(QPoint at) {
  if (rect().adjusted(1, 1, 0, 0).contains(at)) UpdateHover(isEnabled());
  if (!rect().adjusted(0, 0, 1, 1).contains(at)) UpdateHover(false);
  Watch(OnOuterBorder(at));
}

bool SkinButton::OnOuterBorder(QPoint at) const {
  return lit_ && rect().adjusted(0, 0, 1, 1).contains(at) && !rect().contains(at);
}

void SkinButton::Watch(bool watching) {
  if (watching == watching_) return;
  watching_ = watching;
  watching_ ? qApp->installEventFilter(this) : qApp->removeEventFilter(this);
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = Variant(lit_ ? "a" : resting_);
  for (const QRect& uncovered : QRegion(rect()) - QRect({}, ShownSize(picture)))
    painter.fillRect(uncovered, lit_ ? Qt::black : Qt::white);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(0, 0, picture);
  if (hasFocus()) DrawKeyboardFocus(painter, rect());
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
