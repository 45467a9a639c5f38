// A layout's animated picture. Each frame stays for its own delay, and a delay of 0 stops the animation there.
#pragma once

#include <QTimer>

#include "framework/gif.h"
#include "framework/picture.h"

namespace framework {

class SkinAnimation : public SkinPicture {
  Q_OBJECT

 public:
  SkinAnimation(QWidget* form, std::vector<GifFrame> frames);

  size_t FrameCount() const { return frames_.size(); }
  size_t AnimFrame() const { return shown_; }
  bool IsRunning() const { return timer_.isActive(); }
  // Stopped, it keeps the frame it shows.
  void SetRunning(bool running);

 private:
  void ShowNextFrame();

  std::vector<GifFrame> frames_;
  size_t shown_ = 0;
  QTimer timer_;
};

}  // namespace framework
