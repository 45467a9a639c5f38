// Playing films and sounds of any format. The player and its decoders live in a module (the folder "engine") that is
// loaded on first use, so a program that plays nothing pays nothing.
#pragma once

#include <QImage>
#include <functional>
#include <memory>

#include "platform/files/path.h"

namespace platform {

// Plays from its making until it ends or is destroyed.
class Playback {
 public:
  // Called from the event loop, never once the playback is gone.
  struct Handlers {
    std::function<void(const QImage&)> frame;  // none: only the sound is played
    std::function<void()> ended;               // also when the file cannot be played; may destroy the playback
  };

  virtual ~Playback() = default;
};

class MediaEngine {
 public:
  // The first call can take seconds, and may be made on any thread. The engine is valid until the program ends.
  static Result<MediaEngine*> Load();

  virtual std::unique_ptr<Playback> Play(const Path& file, Playback::Handlers handlers) = 0;

 protected:
  ~MediaEngine() = default;
};

}  // namespace platform

// The module's one entry point.
extern "C" Q_DECL_EXPORT platform::MediaEngine* DaverizeMediaEngine();
