#include "platform/speech/phrase_decoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <random>

#include "platform/speech/pronunciation.h"

namespace platform {
namespace {

constexpr auto kPhones =
    "AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY JH K L M N NG OW OY P R S SH T TH UH UW V W Y Z ZH";
constexpr auto kSearch = "phrases";

// Raising either turns away more stray talk, and more commands with it; bench/run voice shows both rates.
constexpr double kPhoneChance = 0.2;
constexpr int kWorstWordFit = -78;  // acoustic score per frame

QByteArrayList Phones() { return QByteArray(kPhones).split(' '); }

}  // namespace

void PhraseDecoder::Free::operator()(ps_decoder_s* decoder) const { ps_free(decoder); }

Result<PhraseDecoder> PhraseDecoder::Create(const QStringList& phrases) {
  PhraseDecoder made;
  for (const QString& phrase : phrases) {
    const QByteArray words = SpokenWordsOf(phrase).join(' ');
    if (!words.isEmpty() && !made.spellings_[words].contains(phrase)) made.spellings_[words] += phrase;
  }

  // Scores are relative to the best sound of each frame, so they compare only when all sounds are scored.
  err_set_logfp(nullptr);
  cmd_ln_t* settings = cmd_ln_init(nullptr, ps_args(), true, "-hmm", SPEECH_MODEL "/en-us", "-compallsen", "yes",
                                   "-bestpath", "no", "-remove_silence", "no", "-cmn", "batch", "-beam", "1e-80",
                                   "-wbeam", "1e-60", "-pbeam", "1e-80", nullptr);
  made.decoder_.reset(ps_init(settings));
  cmd_ln_free_r(settings);
  if (!made.decoder_) return Error{"The English speech model (pocketsphinx-en-us) is not installed"};
  TRY(made.AddWords());
  TRY(made.AddGrammar());
  return made;
}

// Only the words in use: the whole dictionary would take ten times as long to load.
Result<void> PhraseDecoder::AddWords() {
  const QByteArrayList words = spellings_.isEmpty() ? QByteArrayList() : spellings_.keys().join(' ').split(' ');
  auto dictionary = TRY(Pronounce(words, SPEECH_MODEL "/cmudict-en-us.dict"));
  for (const QByteArray& phone : Phones()) dictionary.insert(phone, {phone});
  for (const auto& [word, pronunciations] : dictionary.asKeyValueRange()) {
    for (int way = 1; way <= pronunciations.size(); ++way) {
      const QByteArray name = way == 1 ? word : word + '(' + QByteArray::number(way) + ')';
      const QByteArray phones = pronunciations[way - 1].isEmpty() ? "SIL" : pronunciations[way - 1];
      if (ps_add_word(decoder_.get(), name.constData(), phones.constData(), false) < 0) {
        return Error{"The word \"" + QString::fromLatin1(word) + "\" cannot be pronounced"};
      }
    }
  }
  return {};
}

Result<void> PhraseDecoder::AddGrammar() {
  enum { kStart, kEnd, kLoop, kFirstFree };
  int states = kFirstFree;
  for (const QByteArray& words : spellings_.keys()) states += words.count(' ');
  logmath_t* logs = ps_get_logmath(decoder_.get());
  const float weight = cmd_ln_float32_r(ps_get_config(decoder_.get()), "-lw");
  const std::unique_ptr<fsg_model_t, int (*)(fsg_model_t*)> grammar(fsg_model_init(kSearch, logs, weight, states),
                                                                    fsg_model_free);
  grammar->start_state = kStart;
  grammar->final_state = kEnd;
  const auto link = [&](int from, int to, const QByteArray& word, double chance) {
    fsg_model_trans_add(grammar.get(), from, to, logmath_log(logs, chance) * weight,
                        fsg_model_word_add(grammar.get(), word.constData()));
  };

  int next_free = kFirstFree;
  for (const QByteArray& phrase : spellings_.keys()) {
    const QByteArrayList words = phrase.split(' ');
    for (int from = kStart, index = 0; index < words.size(); ++index) {
      const int to = index + 1 == words.size() ? kEnd : next_free++;
      link(std::exchange(from, to), to, words[index], 1);
    }
  }
  for (const QByteArray& phone : Phones()) link(kLoop, kLoop, phone, kPhoneChance);
  fsg_model_null_trans_add(grammar.get(), kStart, kLoop, 0);
  fsg_model_null_trans_add(grammar.get(), kLoop, kEnd, 0);

  if (ps_set_fsg(decoder_.get(), kSearch, grammar.get()) < 0 || ps_set_search(decoder_.get(), kSearch) < 0) {
    return Error{"The recogniser refused the spoken words"};
  }
  return {};
}

QStringList PhraseDecoder::Decode(const Samples& utterance) {
  // The model has never heard perfect silence, which a gated microphone gives.
  Samples samples = utterance;
  // The same noise every time, so that an utterance is always heard alike.
  std::minstd_rand random;  // NOLINT(cert-msc51-cpp)
  for (int16_t& sample : samples)
    sample = std::clamp<int>(sample + static_cast<int>(random() % 9) - 4, INT16_MIN, INT16_MAX);

  ps_start_stream(decoder_.get());
  ps_start_utt(decoder_.get());
  ps_process_raw(decoder_.get(), samples.data(), samples.size(), false, true);
  ps_end_utt(decoder_.get());
  const QStringList phrases = spellings_.value(ps_get_hyp(decoder_.get(), nullptr));
  return !phrases.isEmpty() && EveryWordFits() ? phrases : QStringList();
}

bool PhraseDecoder::EveryWordFits() const {
  bool fits = true;
  for (ps_seg_t* word = ps_seg_iter(decoder_.get()); word; word = ps_seg_next(word)) {
    int first = 0;
    int last = 0;
    int32 score = 0;
    ps_seg_frames(word, &first, &last);
    ps_seg_prob(word, &score, nullptr, nullptr);
    const bool spoken = std::islower(*ps_seg_word(word));
    if (spoken && score < kWorstWordFit * (last - first + 1)) fits = false;
  }
  return fits;
}

}  // namespace platform
