#include "science/media_player.h"

#include <QAbstractEventDispatcher>

#include "platform/base/log.h"

namespace science {

using platform::MediaEngine;
using platform::Playback;

// Stands in for a playback until the engine is there, and then holds it.
class MediaPlayer::Waiting final : public Playback {
 public:
  Waiting(MediaPlayer& player, Path file, Handlers handlers)
      : player_(player), file_(std::move(file)), handlers_(std::move(handlers)) {
    player_.starting_.push_back(this);
  }
  ~Waiting() override { std::erase(player_.starting_, this); }

  // Without an engine the file cannot be played, and its end may remove this.
  void Start(MediaEngine* engine) {
    const auto ended = handlers_.ended;
    if (engine && (started_ = engine->Play(file_, std::move(handlers_)))) return;
    if (ended) ended();
  }

 private:
  MediaPlayer& player_;
  Path file_;
  Handlers handlers_;
  std::unique_ptr<Playback> started_;
};

MediaPlayer::~MediaPlayer() {
  // The loading thread tells `loaded_` when it is done, so it must not outlive it.
  if (loading_.valid()) loading_.wait();
}

std::unique_ptr<Playback> MediaPlayer::Play(const Path& file, Playback::Handlers handlers) {
  if (engine_) return *engine_ ? (**engine_)->Play(file, std::move(handlers)) : nullptr;
  if (!loading_.valid()) {
    loading_ = std::async(std::launch::async, [this] {
      auto engine = MediaEngine::Load();
      QMetaObject::invokeMethod(
          &loaded_, [this] { EngineLoaded(); }, Qt::QueuedConnection);
      return engine;
    });
  }
  return std::make_unique<Waiting>(*this, file, std::move(handlers));
}

void MediaPlayer::EngineLoaded() {
  engine_ = loading_.get();
  platform::WarnOnFailure(*engine_);
  MediaEngine* const engine = *engine_ ? **engine_ : nullptr;
  while (!starting_.empty()) {
    Waiting* const next = starting_.front();
    starting_.erase(starting_.begin());
    next->Start(engine);
  }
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
