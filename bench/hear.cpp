// hear GRAMMAR FILE...: prints what the recogniser makes of each file of raw 16 kHz samples, a line each.

#include <cstdio>

#include "platform/files/file_io.h"
#include "platform/speech/grammar.h"
#include "platform/speech/phrase_decoder.h"

int main(int argc, char** argv) {
  using namespace platform;
  if (argc < 2) return 2;
  auto decoder = PhraseDecoder::Create(ReadGrammar(argv[1]).ValueOr({}));
  if (!decoder) return 1;
  for (const char* file : std::span(argv + 2, argc - 2)) {
    const QByteArray bytes = ReadFile(file).ValueOr({});
    std::span samples(reinterpret_cast<const int16_t*>(bytes.constData()), bytes.size() / sizeof(int16_t));
    UtteranceCutter cutter;
    QStringList heard;
    for (; samples.size() >= UtteranceCutter::kBlock; samples = samples.subspan(UtteranceCutter::kBlock)) {
      if (const auto utterance = cutter.Feed(samples.first(UtteranceCutter::kBlock)))
        heard += decoder->Decode(*utterance);
    }
    std::puts(heard.join('|').toUtf8().constData());
  }
}
