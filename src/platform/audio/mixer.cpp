#include "platform/audio/mixer.h"

namespace platform {

using namespace std::chrono_literals;

Mixer::Mixer() : server_(std::in_place) {
  connect(&*server_, &ServerLines::Read, this, &Mixer::TakeReading, Qt::QueuedConnection);
  connect(&*server_, &ServerLines::Lost, this, &Mixer::Fail, Qt::QueuedConnection);
  opening_.callOnTimeout(this, &Mixer::Fail);
  opening_.start(10s);
}

std::vector<MixerLine> Mixer::Lines() const {
  std::vector<MixerLine> lines = card_ ? card_->Lines() : std::vector<MixerLine>();
  lines.insert(lines.end(), state_.lines.begin(), state_.lines.end());
  std::ranges::sort(lines, {}, &MixerLine::kind);
  return lines;
}

template <typename Change>
void Mixer::ChangeLine(LineKind kind, Change change) {
  for (const MixerLine& line : Lines()) {
    if (line.kind != kind) continue;
    kind == LineKind::Speakers || kind == LineKind::Microphone ? change(*server_, line) : change(*card_, line);
  }
}

void Mixer::SetMixerVolume(LineKind kind, int volume) {
  ChangeLine(kind,
             [=](auto& owner, const MixerLine& line) { owner.SetVolume(line, std::clamp(volume, 0, kFullVolume)); });
}

void Mixer::ToggleMixerMute(LineKind kind) {
  ChangeLine(kind, [](auto& owner, const MixerLine& line) {
    if (line.muted) owner.SetMute(line, !*line.muted);
  });
}

void Mixer::TakeReading(const ServerLines::State& state) {
  if (!server_) return;
  state_ = state;
  if (!opening_.isActive()) return Q_EMIT Changed();
  opening_.stop();
  if (!state_.card.isEmpty()) connect(&card_.emplace(state_.card), &CardLines::Changed, this, &Mixer::Changed);
  Q_EMIT Opened();
}

// A server that goes away later leaves the lines as they were last read.
void Mixer::Fail() {
  if (!opening_.isActive()) return;
  opening_.stop();
  server_.reset();
  Q_EMIT Failed();
}

}  // namespace platform
