// Telling the phrases of a grammar from other talk. The recogniser, its model and its dictionary live in a module (the
// folder "decoder"), which the listening thread loads, so that a window's start does not wait for their libraries.
#pragma once

#include <QStringList>
#include <functional>

#include "platform/base/result.h"
#include "platform/speech/utterance_cutter.h"

namespace platform {

class PhraseDecoding {
 public:
  // In the phrases' own spelling; none for other talk (see PhraseDecoder::Decode).
  using Decode = std::function<QStringList(const Samples& utterance)>;

  // May be called on any thread. The module stays loaded until the program ends.
  static Result<PhraseDecoding*> Load();

  // Takes a moment: the model is read from disk.
  virtual Result<Decode> Create(const QStringList& phrases) = 0;

 protected:
  ~PhraseDecoding() = default;
};

}  // namespace platform

// The module's one entry point.
extern "C" Q_DECL_EXPORT platform::PhraseDecoding* DaverizeSpeechDecoder();
