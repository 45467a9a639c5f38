// One line of the sound mixer.
#pragma once

#include <QString>
#include <optional>

namespace platform {

enum class LineKind {
  Speakers,
  WaveOut,
  CompactDisc,
  Line,
  Synthesizer,
  Auxiliary,
  Digital,
  Telephone,
  PcSpeaker,
  Microphone
};

inline constexpr int kFullVolume = 65535;

struct MixerLine {
  LineKind kind;
  QString name;
  QString short_name;
  int channels = 0;
  int connections = 0;
  int volume = 0;
  std::optional<bool> muted;  // nothing for a line without a mute control
};

}  // namespace platform
