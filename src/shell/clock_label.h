// The bar's clock. A right click takes the next format of the skin's [TIMES] and writes the choice into the skin; a
// left click opens the desktop's date settings.
#pragma once

#include <QLabel>

#include "framework/skin.h"
#include "platform/base/clock.h"
#include "platform/system/wall_timer.h"

namespace shell {

class ClockLabel : public QLabel {
 public:
  ClockLabel(framework::Skin skin, platform::Clock clock, QWidget* bar);

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Tick();
  void TakeNextFormat();

  framework::Skin skin_;
  platform::Clock clock_;
  QString clock_key_;
  QString clock_format_;
  platform::WallTimer next_change_{[this] { Tick(); }};
};

}  // namespace shell
