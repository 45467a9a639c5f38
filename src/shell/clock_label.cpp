#include "shell/clock_label.h"

#include "framework/messages.h"
#include "framework/values.h"
#include "platform/base/log.h"
#include "platform/launch/desktop_tools.h"
#include "shell/clock_text.h"

namespace shell {

using namespace framework;

ClockLabel::ClockLabel(Skin skin, platform::Clock clock, QWidget* bar)
    : QLabel(bar), skin_(std::move(skin)), clock_(std::move(clock)) {
  setAlignment(Qt::AlignCenter);
  setAccessibleDescription("datetray");
  next_second_.setSingleShot(true);
  next_second_.setTimerType(Qt::PreciseTimer);
  next_second_.callOnTimeout([this] { Tick(); });
}

void ClockLabel::showEvent(QShowEvent*) {
  clock_key_ = skin_.ReadIniValue("TIMES", "default").value_or("01");
  clock_format_ = skin_.ReadIniValue("TIMES", clock_key_).value_or("yyyymm.dd hh:nn:ss");
  Tick();
}

void ClockLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) TakeNextFormat();
  if (event->button() == Qt::LeftButton) platform::WarnOnFailure(StartFirstInstalled(platform::DateAndTimeTools()));
}

// Every second whatever the format, so that the clock follows at once when the time is set or the machine wakes.
void ClockLabel::Tick() {
  const QDateTime now = clock_();
  setText(ClockText(clock_format_, now));
  next_second_.start(1000 - now.time().msec());
}

void ClockLabel::TakeNextFormat() {
  clock_key_ = platform::NumberedKey(qsizetype{LeadingWholeNumber(clock_key_)} + 1);
  if (!skin_.ReadIniValue("TIMES", clock_key_)) clock_key_ = "01";
  clock_format_ = skin_.ReadIniValue("TIMES", clock_key_).value_or(clock_format_);
  Tick();
  Succeeded(window(), skin_.File().WriteIniValue("TIMES", "default", clock_key_));
}

}  // namespace shell
