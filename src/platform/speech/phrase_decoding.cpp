#include "platform/speech/phrase_decoding.h"

#include "platform/settings/modules.h"

namespace platform {

Result<PhraseDecoding*> PhraseDecoding::Load() {
  return LoadModule<PhraseDecoding>("speech_decoder", "DaverizeSpeechDecoder");
}

}  // namespace platform
