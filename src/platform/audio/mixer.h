// The sound mixer: the sound server's default output and input, and the other lines of the card behind them. It never
// waits for the server, and follows changes by events.
#pragma once

#include <QTimer>

#include "platform/audio/card_lines.h"
#include "platform/audio/server_lines.h"

namespace platform {

class Mixer : public QObject {
  Q_OBJECT

 public:
  Mixer();

  const QString& Product() const { return state_.product; }
  int DriverVersion() const { return state_.protocol; }
  // In order of kind.
  std::vector<MixerLine> Lines() const;

  void SetMixerVolume(LineKind kind, int volume);
  void ToggleMixerMute(LineKind kind);

 Q_SIGNALS:
  // Exactly one of these two comes first.
  void Opened();
  void Failed();
  void Changed();

 private:
  void TakeReading(const ServerLines::State& state);
  void Fail();
  template <typename Change>
  void ChangeLine(LineKind kind, Change change);

  std::optional<ServerLines> server_;
  std::optional<CardLines> card_;
  ServerLines::State state_;
  QTimer opening_;
};

}  // namespace platform
