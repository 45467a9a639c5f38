#include "filemanager/progress_bar.h"

#include <QElapsedTimer>

namespace filemanager {

ProgressBar::ProgressBar(framework::MainWindow& owner) : QWidget(&owner), owner_(owner) {
  setAccessibleName("Bar");
  setBackgroundRole(QPalette::Highlight);
  setAutoFillBackground(true);
  hide();
}

void ProgressBar::Place() {
  const auto written = owner_.TheSkin().Rectangle("DEFAULT", "Bar");
  if (!written) return;
  setGeometry(framework::ReachingEdges(framework::FromFarEdges(*written, owner_.size()), owner_.size(), 0));
  bar_width_ = width();
  raise();
  show();
}

Progress ProgressBar::Begin() {
  constexpr qint64 kMillisecondsPerStep = 30;
  owner_.setCursor(Qt::WaitCursor);
  QElapsedTimer since_step;
  since_step.start();
  return [this, since_step](double share) mutable -> Result<void> {
    if (stopping_) return Error::FromCode("Stopped", ECANCELED);
    if (!since_step.hasExpired(kMillisecondsPerStep)) return {};
    since_step.start();
    QMetaObject::invokeMethod(this, [this, share] { StepProgress(share); });
    return {};
  };
}

void ProgressBar::Finish() {
  // A step that is still on its way must not come after the last.
  QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
  StepProgress(1);
  owner_.unsetCursor();
}

void ProgressBar::StepProgress(double share) {
  stopping_ = owner_.Closing();
  resize(static_cast<int>(bar_width_ * share), height());
}

}  // namespace filemanager
