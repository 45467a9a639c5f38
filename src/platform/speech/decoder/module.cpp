#include "platform/speech/phrase_decoder.h"
#include "platform/speech/phrase_decoding.h"

namespace platform {
namespace {

class ModuleDecoding final : public PhraseDecoding {
 public:
  Result<Decode> Create(const QStringList& phrases) override {
    auto decoder = std::make_shared<PhraseDecoder>(TRY(PhraseDecoder::Create(phrases)));
    return Decode([decoder](const Samples& utterance) { return decoder->Decode(utterance); });
  }
};

}  // namespace
}  // namespace platform

platform::PhraseDecoding* DaverizeSpeechDecoder() {
  static platform::ModuleDecoding decoding;
  return &decoding;
}
