#include "daverize/background_sound.h"

namespace daverize {

BackgroundSound::BackgroundSound(const framework::Suite& suite)
    : suite_(suite),
      name_(suite.DaverizeSkin().Text("DEFAULT", "BackgroundSound")),
      watch_(suite.DaverizeSkin().File().Location(), [this] { FollowSwitch(); }) {
  FollowSwitch();
}

void BackgroundSound::FollowSwitch() {
  if (!suite_.DaverizeSkin().Switch("DEFAULT", "Playbackground").value_or(false)) {
    playing_.reset();
  } else if (!playing_) {
    playing_.emplace(suite_.ThemeFile(name_ + ".wav"), platform::Sound::Repeat::Forever);
  }
}

}  // namespace daverize
