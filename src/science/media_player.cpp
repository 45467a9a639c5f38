#include "science/media_player.h"

#include "framework/pause.h"
#include "platform/base/log.h"

namespace science {

using platform::Playback;

std::unique_ptr<Playback> MediaPlayer::Play(const Path& file, Playback::Handlers handlers) {
  if (!engine_) {
    engine_ = framework::RunInBackground(platform::MediaEngine::Load);
    platform::WarnOnFailure(*engine_);
  }
  return *engine_ ? (**engine_)->Play(file, std::move(handlers)) : nullptr;
}

void MediaPlayer::PlaySound(const Path& file) {
  // Running down a list of items must not pile up players without end.
  constexpr size_t kMostAtOnce = 8;
  sounds_.erase(file);
  if (sounds_.size() >= kMostAtOnce) StopSounds();
  const auto ended = [this, file] {
    sounds_.erase(file);
    if (sounds_.empty()) waiting_.quit();
  };
  if (auto sound = Play(file, {.ended = ended})) sounds_[file] = std::move(sound);
}

void MediaPlayer::WaitForSounds() {
  if (!sounds_.empty()) waiting_.exec();
}

}  // namespace science
