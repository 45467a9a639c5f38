// The sound server's default output and input, as the speakers' and the microphone's line.
#pragma once

#include <QObject>
#include <vector>

#include "platform/audio/mixer_line.h"

struct pa_context;
struct pa_threaded_mainloop;

namespace platform {

class ServerLines : public QObject {
  Q_OBJECT

 public:
  struct State {
    QString product;
    QString card;  // ALSA's number for the card behind the output, if there is one
    int protocol = 0;
    std::vector<MixerLine> lines;
  };

  ServerLines();
  ~ServerLines() override;

  void SetVolume(const MixerLine& line, int volume);
  void SetMute(const MixerLine& line, bool muted);

 Q_SIGNALS:
  // Both are sent from the server's thread. Read comes after connecting and after every change.
  void Read(const platform::ServerLines::State& state);
  void Lost();

 private:
  void OnConnectionChanged();
  void Ask();

  pa_threaded_mainloop* loop_;
  pa_context* context_;
  State gathered_;
};

}  // namespace platform
