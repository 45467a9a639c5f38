// Finds short stretches of speech between pauses, by loudness alone, so that silence costs next to nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace platform {

inline constexpr int kSpeechRate = 16000;
using Samples = std::vector<int16_t>;

class UtteranceCutter {
 public:
  static constexpr int kBlock = kSpeechRate / 50;

  // Takes the next kBlock samples, and gives the utterance that they end. Talk too long to be a command is dropped.
  std::optional<Samples> Feed(std::span<const int16_t> block);

 private:
  bool IsLoud(std::span<const int16_t> block);

  std::deque<double> recent_levels_;
  Samples heard_;
  int loud_blocks_ = 0;
  int quiet_blocks_ = 0;
  bool too_long_ = false;
};

}  // namespace platform
