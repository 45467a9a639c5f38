// The sound that loops while the theme's `Playbackground` switch is on. It follows the switch as it changes.
#pragma once

#include "framework/suite.h"
#include "platform/audio/sound_player.h"
#include "platform/files/file_watch.h"

namespace daverize {

class BackgroundSound {
 public:
  explicit BackgroundSound(const framework::Suite& suite);

 private:
  void FollowSwitch();

  const framework::Suite& suite_;
  QString name_;
  std::optional<platform::Sound> playing_;
  platform::FileWatch watch_;
};

}  // namespace daverize
