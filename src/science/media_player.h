// Plays the films and sounds of items. The engine is loaded off the window's thread for the first of them, which starts
// once it is there; the window and its commands go on meanwhile.
#pragma once

#include <QEventLoop>
#include <future>
#include <map>

#include "platform/media/media_engine.h"
#include "science/item.h"

namespace science {

class MediaPlayer {
 public:
  MediaPlayer() = default;
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;
  ~MediaPlayer();

  // Null when the engine is missing.
  std::unique_ptr<platform::Playback> Play(const Path& file, platform::Playback::Handlers handlers);

  // Other sounds play on; the same one starts again.
  void PlaySound(const Path& file);
  // Returns when all sounds are over, or the program is ending.
  void WaitForSounds();
  void StopSounds() { sounds_.clear(); }

 private:
  class Waiting;

  void EngineLoaded();

  std::optional<Result<platform::MediaEngine*>> engine_;
  std::future<Result<platform::MediaEngine*>> loading_;
  // Told on the window's thread that the engine is loaded.
  QObject loaded_;
  // What was played before the engine was there, in order.
  std::vector<Waiting*> starting_;
  std::map<Path, std::unique_ptr<platform::Playback>> sounds_;
  QEventLoop waiting_;
};

}  // namespace science
