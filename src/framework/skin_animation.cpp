#include "framework/skin_animation.h"

namespace framework {

using namespace std::chrono_literals;

SkinAnimation::SkinAnimation(QWidget* form, std::vector<GifFrame> frames)
    : SkinPicture(form), frames_(std::move(frames)) {
  // Themes use a longer first delay to mean a still picture.
  if (frames_.front().delay > 32767ms) frames_.front().delay = 0ms;
  SetPicture(frames_.front().picture);
  timer_.setSingleShot(true);
  timer_.callOnTimeout(this, &SkinAnimation::ShowNextFrame);
}

void SkinAnimation::SetRunning(bool running) {
  if (!running) {
    timer_.stop();
  } else if (!IsRunning() && frames_.size() > 1 && frames_[shown_].delay > 0ms) {
    timer_.start(frames_[shown_].delay);
  }
}

void SkinAnimation::ShowNextFrame() {
  shown_ = (shown_ + 1) % frames_.size();
  SetPicture(frames_[shown_].picture);
  SetRunning(true);
}

}  // namespace framework
