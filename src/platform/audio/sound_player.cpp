#include "platform/audio/sound_player.h"

#include <pulse/simple.h>
#include <sndfile.h>

#include <atomic>
#include <future>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr pa_usec_t kBuffered = 120'000;
constexpr int kChunksPerSecond = 50;
constexpr size_t kMostAtOnce = 16;

void Play(const Path& path, Sound::Repeat repeat, const std::atomic<bool>& stopped) {
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
  if (!file || info.frames <= 0 || info.channels > static_cast<int>(PA_CHANNELS_MAX)) return;
  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(info.samplerate),
                              static_cast<uint8_t>(info.channels)};
  if (!pa_sample_spec_valid(&format)) return;

  constexpr uint32_t kDefault = UINT32_MAX;
  const pa_buffer_attr buffer{kDefault, static_cast<uint32_t>(pa_usec_to_bytes(kBuffered, &format)), kDefault, kDefault,
                              kDefault};
  const std::unique_ptr<pa_simple, void (*)(pa_simple*)> stream(
      pa_simple_new(nullptr, "QORIN Daverize", PA_STREAM_PLAYBACK, nullptr, "Theme sound", &format, nullptr, &buffer,
                    nullptr),
      pa_simple_free);
  if (!stream) return;

  const sf_count_t chunk = info.samplerate / kChunksPerSecond + 1;
  std::vector<float> samples(chunk * info.channels);
  while (!stopped) {
    sf_count_t frames = sf_readf_float(file.get(), samples.data(), chunk);
    if (frames <= 0 && repeat == Sound::Repeat::Forever && sf_seek(file.get(), 0, SEEK_SET) == 0) {
      frames = sf_readf_float(file.get(), samples.data(), chunk);
    }
    if (frames <= 0) {
      pa_simple_drain(stream.get(), nullptr);
      return;
    }
    if (pa_simple_write(stream.get(), samples.data(), frames * info.channels * sizeof(float), nullptr) < 0) return;
  }
}

}  // namespace

struct Sound::State {
  std::atomic<bool> stopped = false;
  std::promise<void> done;
  std::future<void> finished = done.get_future();
};

Sound::Sound(const Path& file, Repeat repeat) : state_(std::make_shared<State>()) {
  // Detached, because a frozen sound server must not be able to hold the window's thread in a join.
  std::thread([state = state_, file, repeat] {
    Play(file, repeat, state->stopped);
    state->done.set_value();
  }).detach();
}

Sound::~Sound() {
  Stop();
  WaitUntilFinished(150ms);
}

void Sound::Stop() { state_->stopped = true; }

bool Sound::WaitUntilFinished(std::chrono::milliseconds longest) const {
  return state_->finished.wait_for(longest) == std::future_status::ready;
}

SoundPlayer::~SoundPlayer() {
  if (!sounds_.empty()) sounds_.back()->WaitUntilFinished(1s);
  StopAll();
}

void SoundPlayer::PlayAlone(const Path& file) {
  if (const auto previous = alone_.lock()) previous->Stop();
  alone_ = Start(file);
}

void SoundPlayer::PlayOverlapping(const Path& file) { Start(file); }

void SoundPlayer::StopAll() {
  for (const auto& sound : sounds_) sound->Stop();
}

std::shared_ptr<Sound> SoundPlayer::Start(const Path& file) {
  std::erase_if(sounds_, [](const auto& sound) { return sound->IsFinished(); });
  if (sounds_.size() >= kMostAtOnce) return nullptr;
  return sounds_.emplace_back(std::make_shared<Sound>(file));
}

}  // namespace platform
