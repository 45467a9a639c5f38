// The lines that the sound server does not show, from the card's own simple mixer.
#pragma once

#include <QObject>
#include <vector>

#include "platform/audio/mixer_line.h"

// The sound library's own names for its handles, declared here so that only the source file includes its header.
struct _snd_mixer;       // NOLINT(bugprone-reserved-identifier)
struct _snd_mixer_elem;  // NOLINT(bugprone-reserved-identifier)

namespace platform {

class CardLines : public QObject {
  Q_OBJECT

 public:
  // A card that cannot be opened has no lines.
  explicit CardLines(const QString& card);
  ~CardLines() override;

  std::vector<MixerLine> Lines() const;
  void SetVolume(const MixerLine& line, int volume);
  void SetMute(const MixerLine& line, bool muted);

 Q_SIGNALS:
  void Changed();

 private:
  _snd_mixer_elem* Element(LineKind kind) const;

  _snd_mixer* mixer_ = nullptr;
};

}  // namespace platform
