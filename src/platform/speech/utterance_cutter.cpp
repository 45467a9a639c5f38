#include "platform/speech/utterance_cutter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace platform {
namespace {

// In blocks of 20 ms.
constexpr int kMargin = 10;
constexpr int kEndingPause = 20;
constexpr int kShortest = 8;
constexpr int kLongest = 225;
constexpr size_t kNoiseMemory = 150;

constexpr double kAboveNoise = 3;
constexpr double kFaintest = 60;

}  // namespace

std::optional<Samples> UtteranceCutter::Feed(std::span<const int16_t> block) {
  heard_.insert(heard_.end(), block.begin(), block.end());
  if (IsLoud(block)) {
    ++loud_blocks_;
    quiet_blocks_ = 0;
  } else {
    quiet_blocks_ = std::min(quiet_blocks_ + 1, kEndingPause);
  }
  too_long_ |= std::ssize(heard_) > kLongest * kBlock;

  std::optional<Samples> utterance;
  if (quiet_blocks_ == kEndingPause) {
    if (loud_blocks_ >= kShortest && !too_long_)
      utterance.emplace(heard_.begin(), heard_.end() - (kEndingPause - kMargin) * kBlock);
    loud_blocks_ = 0;
    too_long_ = false;
  }
  const bool waiting = loud_blocks_ == 0 || too_long_;
  if (waiting && std::ssize(heard_) > kMargin * kBlock) heard_.erase(heard_.begin(), heard_.end() - kMargin * kBlock);
  return utterance;
}

bool UtteranceCutter::IsLoud(std::span<const int16_t> block) {
  // The spread rather than the size of the samples, because some microphones rest away from zero.
  const double mean = std::accumulate(block.begin(), block.end(), 0.0) / block.size();
  double squares = 0;
  for (const int16_t sample : block) squares += (sample - mean) * (sample - mean);
  const double level = std::sqrt(squares / block.size());
  recent_levels_.push_back(level);
  if (recent_levels_.size() > kNoiseMemory) recent_levels_.pop_front();
  return level > std::max(std::ranges::min(recent_levels_) * kAboveNoise, kFaintest);
}

}  // namespace platform
