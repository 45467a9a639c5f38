#include "shell/clock_label.h"

#include <QMouseEvent>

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

void ClockLabel::Tick() {
  const QDateTime now = clock_();
  setText(ClockText(clock_format_, now));
  // A text that outlasts the next second lasts to the end of the minute.
  const int period = ClockText(clock_format_, now.addSecs(1)) == text() ? 60'000 : 1000;
  next_change_.Start(std::chrono::milliseconds(period - now.time().msecsSinceStartOfDay() % period));
}

void ClockLabel::TakeNextFormat() {
  clock_key_ = platform::NumberedKey(qsizetype{LeadingWholeNumber(clock_key_)} + 1);
  if (!skin_.ReadIniValue("TIMES", clock_key_)) clock_key_ = "01";
  clock_format_ = skin_.ReadIniValue("TIMES", clock_key_).value_or(clock_format_);
  Tick();
  Succeeded(window(), skin_.File().WriteIniValue("TIMES", "default", clock_key_),
            "The clock format could not be saved.");
}

}  // namespace shell
