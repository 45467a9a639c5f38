#include "platform/audio/card_lines.h"

#include <alsa/asoundlib.h>

#include <QSocketNotifier>

namespace platform {
namespace {

const std::map<LineKind, QByteArrayList> kElementNames = {
    {LineKind::WaveOut, {"PCM", "Wave"}}, {LineKind::CompactDisc, {"CD"}},
    {LineKind::Line, {"Line"}},           {LineKind::Synthesizer, {"Synth", "MIDI", "FM"}},
    {LineKind::Auxiliary, {"Aux"}},       {LineKind::Digital, {"IEC958", "Digital"}},
    {LineKind::Telephone, {"Phone"}},     {LineKind::PcSpeaker, {"Beep", "PC Speaker"}},
};

std::pair<long, long> LowestAndSpan(snd_mixer_elem_t* element) {
  long lowest = 0;
  long highest = 0;
  snd_mixer_selem_get_playback_volume_range(element, &lowest, &highest);
  return {lowest, std::max(highest - lowest, 1L)};
}

}  // namespace

CardLines::CardLines(const QString& card) {
  if (snd_mixer_open(&mixer_, 0) < 0) return;
  const QByteArray device = "hw:" + card.toLatin1();
  if (snd_mixer_attach(mixer_, device.constData()) < 0 || snd_mixer_selem_register(mixer_, nullptr, nullptr) < 0 ||
      snd_mixer_load(mixer_) < 0)
    return;
  pollfd events{};
  if (snd_mixer_poll_descriptors(mixer_, &events, 1) != 1) return;
  auto* notifier = new QSocketNotifier(events.fd, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
    // An unplugged card stays readable for ever.
    if (snd_mixer_handle_events(mixer_) < 0) notifier->setEnabled(false);
    Q_EMIT Changed();
  });
}

CardLines::~CardLines() {
  qDeleteAll(findChildren<QSocketNotifier*>());
  if (mixer_) snd_mixer_close(mixer_);
}

std::vector<MixerLine> CardLines::Lines() const {
  std::vector<MixerLine> lines;
  for (const auto& [kind, names] : kElementNames) {
    snd_mixer_elem_t* element = Element(kind);
    long value = 0;
    if (!element || snd_mixer_selem_get_playback_volume(element, SND_MIXER_SCHN_MONO, &value) < 0) continue;
    const auto [lowest, span] = LowestAndSpan(element);
    const QString name = snd_mixer_selem_get_name(element);
    MixerLine& line =
        lines.emplace_back(MixerLine{kind, name, name, snd_mixer_selem_is_playback_mono(element) ? 1 : 2});
    line.volume = static_cast<int>(std::clamp((value - lowest) * kFullVolume / span, 0L, long{kFullVolume}));
    if (int on = 0; snd_mixer_selem_has_playback_switch(element) &&
                    snd_mixer_selem_get_playback_switch(element, SND_MIXER_SCHN_MONO, &on) == 0)
      line.muted = !on;
  }
  return lines;
}

void CardLines::SetVolume(const MixerLine& line, int volume) {
  snd_mixer_elem_t* element = Element(line.kind);
  if (!element) return;
  const auto [lowest, span] = LowestAndSpan(element);
  snd_mixer_selem_set_playback_volume_all(element, lowest + (span * volume + kFullVolume / 2) / kFullVolume);
}

void CardLines::SetMute(const MixerLine& line, bool muted) {
  if (snd_mixer_elem_t* element = Element(line.kind)) snd_mixer_selem_set_playback_switch_all(element, !muted);
}

snd_mixer_elem_t* CardLines::Element(LineKind kind) const {
  for (snd_mixer_elem_t* element = mixer_ ? snd_mixer_first_elem(mixer_) : nullptr; element;
       element = snd_mixer_elem_next(element)) {
    if (kElementNames.at(kind).contains(snd_mixer_selem_get_name(element)) &&
        snd_mixer_selem_has_playback_volume(element))
      return element;
  }
  return nullptr;
}

}  // namespace platform
