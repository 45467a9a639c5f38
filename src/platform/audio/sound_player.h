// Plays sound files through the sound server, each on a thread of its own. A file that cannot be played, like a
// missing server, means silence.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/files/path.h"

namespace platform {

// Plays from its construction until it ends or is destroyed.
class Sound {
 public:
  enum class Repeat { Once, Forever };

  explicit Sound(const Path& file, Repeat repeat = Repeat::Once);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  ~Sound();

  void Stop();
  // False when it is still playing after that time.
  bool WaitUntilFinished(std::chrono::milliseconds longest) const;
  bool IsFinished() const { return WaitUntilFinished({}); }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Sounds that nobody keeps hold of. At the program's end they get a moment to finish.
class SoundPlayer {
 public:
  ~SoundPlayer();

  // Cuts off the sound that the previous call started.
  void PlayAlone(const Path& file);
  void PlayOverlapping(const Path& file);
  void StopAll();

 private:
  std::shared_ptr<Sound> Start(const Path& file);

  std::vector<std::shared_ptr<Sound>> sounds_;
  std::weak_ptr<Sound> alone_;
};

}  // namespace platform
