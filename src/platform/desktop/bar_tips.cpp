#include "platform/desktop/bar_tips.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

QRect TipBesideBar(QRect tip, const QRect& bar, const QRect& screen) {
  const QPoint middle = screen.center();
  if (bar.width() >= bar.height()) {
    bar.center().y() > middle.y() ? tip.moveBottom(bar.top() - 1) : tip.moveTop(bar.bottom() + 1);
  } else {
    bar.center().x() > middle.x() ? tip.moveRight(bar.left() - 1) : tip.moveLeft(bar.right() + 1);
  }
  tip.moveLeft(std::clamp(tip.left(), screen.left(), std::max(screen.left(), screen.right() - tip.width() + 1)));
  tip.moveTop(std::clamp(tip.top(), screen.top(), std::max(screen.top(), screen.bottom() - tip.height() + 1)));
  return tip;
}

BarTips::BarTips(QWidget& bar) : QObject(&bar), bar_(bar) { qApp->installEventFilter(this); }

bool BarTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != &bar_) return false;
  // The widget shows its tip as it would, which is then moved: the toolkit places it anew at every showing.
  watched->event(event);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->inherits("QTipLabel") || !top->isVisible()) continue;
    top->move(TipBesideBar(top->frameGeometry(), bar_.frameGeometry(), bar_.screen()->geometry()).topLeft());
  }
  return true;
}

}  // namespace platform
