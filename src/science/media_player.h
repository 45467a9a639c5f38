// Plays the films and sounds of items. The engine is loaded for the first of them, while the window goes on painting.
#pragma once

#include <QEventLoop>
#include <map>

#include "platform/media/media_engine.h"
#include "science/item.h"

namespace science {

class MediaPlayer {
 public:
  // Null when the engine is missing.
  std::unique_ptr<platform::Playback> Play(const Path& file, platform::Playback::Handlers handlers);

  // Other sounds play on; the same one starts again.
  void PlaySound(const Path& file);
  // Returns when all sounds are over, or the program is ending.
  void WaitForSounds();
  void StopSounds() { sounds_.clear(); }

 private:
  std::optional<Result<platform::MediaEngine*>> engine_;
  std::map<Path, std::unique_ptr<platform::Playback>> sounds_;
  QEventLoop waiting_;
};

}  // namespace science
