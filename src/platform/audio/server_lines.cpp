#include "platform/audio/server_lines.h"

#include <pulse/pulseaudio.h>

#include <QScopeGuard>

namespace platform {
namespace {

constexpr auto kOutput = "@DEFAULT_SINK@";
constexpr auto kInput = "@DEFAULT_SOURCE@";

void Forget(pa_operation* operation) {
  if (operation) pa_operation_unref(operation);
}

auto Locked(pa_threaded_mainloop* loop) {
  pa_threaded_mainloop_lock(loop);
  return qScopeGuard([loop] { pa_threaded_mainloop_unlock(loop); });
}

template <typename Device>
MixerLine LineOf(LineKind kind, const Device& device) {
  const auto volume = std::min<pa_volume_t>(pa_cvolume_max(&device.volume), kFullVolume);
  return {kind,
          device.description,
          device.name,
          device.volume.channels,
          static_cast<int>(device.n_ports),
          static_cast<int>(volume),
          device.mute != 0};
}

}  // namespace

ServerLines::ServerLines()
    : loop_(pa_threaded_mainloop_new()),
      context_(pa_context_new(pa_threaded_mainloop_get_api(loop_), "QORIN Daverize")) {
  pa_context_set_state_callback(
      context_, [](pa_context*, void* self) { static_cast<ServerLines*>(self)->OnConnectionChanged(); }, this);
  pa_context_set_subscribe_callback(
      context_,
      [](pa_context*, pa_subscription_event_type_t, uint32_t, void* self) { static_cast<ServerLines*>(self)->Ask(); },
      this);
  // From the event loop, so that the owner is listening by then.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop_) < 0)
          Q_EMIT Lost();
      },
      Qt::QueuedConnection);
}

ServerLines::~ServerLines() {
  pa_threaded_mainloop_stop(loop_);
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  pa_threaded_mainloop_free(loop_);
}

void ServerLines::SetVolume(const MixerLine& line, int volume) {
  const auto lock = Locked(loop_);
  pa_cvolume volumes;
  pa_cvolume_set(&volumes, line.channels, volume == kFullVolume ? PA_VOLUME_NORM : volume);
  Forget(line.kind == LineKind::Speakers
             ? pa_context_set_sink_volume_by_name(context_, kOutput, &volumes, nullptr, nullptr)
             : pa_context_set_source_volume_by_name(context_, kInput, &volumes, nullptr, nullptr));
}

void ServerLines::SetMute(const MixerLine& line, bool muted) {
  const auto lock = Locked(loop_);
  Forget(line.kind == LineKind::Speakers
             ? pa_context_set_sink_mute_by_name(context_, kOutput, muted, nullptr, nullptr)
             : pa_context_set_source_mute_by_name(context_, kInput, muted, nullptr, nullptr));
}

void ServerLines::OnConnectionChanged() {
  const pa_context_state_t state = pa_context_get_state(context_);
  if (state == PA_CONTEXT_FAILED) Q_EMIT Lost();
  if (state != PA_CONTEXT_READY) return;
  constexpr int kChanges = PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER;
  Forget(pa_context_subscribe(context_, static_cast<pa_subscription_mask_t>(kChanges), nullptr, nullptr));
  Ask();
}

// Answers come in the order of the questions, so the end of the second completes a reading.
void ServerLines::Ask() {
  const auto on_output = [](pa_context*, const pa_sink_info* output, int, void* self) {
    if (!output) return;
    State& state = static_cast<ServerLines*>(self)->gathered_;
    const char* product = pa_proplist_gets(output->proplist, "alsa.card_name");
    state.product = product ? product : output->description;
    state.card = pa_proplist_gets(output->proplist, "alsa.card");
    state.lines.push_back(LineOf(LineKind::Speakers, *output));
  };
  const auto on_input = [](pa_context* context, const pa_source_info* input, int, void* self) {
    auto* lines = static_cast<ServerLines*>(self);
    if (input) return lines->gathered_.lines.push_back(LineOf(LineKind::Microphone, *input));
    lines->gathered_.protocol = static_cast<int>(pa_context_get_server_protocol_version(context));
    Q_EMIT lines->Read(std::exchange(lines->gathered_, {}));
  };
  Forget(pa_context_get_sink_info_by_name(context_, kOutput, on_output, this));
  Forget(pa_context_get_source_info_by_name(context_, kInput, on_input, this));
}

}  // namespace platform
