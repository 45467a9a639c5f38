// Where a tooltip of a bar at an edge of the screen stands: beside the bar on the side of the screen's middle, whole on
// the screen. Toolkits put a tooltip below the pointer and turn it round only where it then fits the work area, which
// leaves out the bar itself, so a tip of a bar at the bottom would hang below the screen or over the bar.
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace platform {

QRect TipBesideBar(QRect tip, const QRect& bar, const QRect& screen);

// Stands every tooltip of the bar's own widgets beside it.
class BarTips : public QObject {
 public:
  explicit BarTips(QWidget& bar);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  QWidget& bar_;
};

}  // namespace platform
