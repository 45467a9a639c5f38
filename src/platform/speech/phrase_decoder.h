// Tells which of a list of phrases an utterance is, if any.
//
// A bare grammar would take almost anything for its nearest phrase. So the phrases compete with a loop of single
// phones, which can follow any speech at a price, and a winning phrase must also fit the sound in each of its words.
#pragma once

#include <QMap>
#include <QStringList>
#include <memory>

#include "platform/base/result.h"
#include "platform/speech/utterance_cutter.h"

struct ps_decoder_s;

namespace platform {

class PhraseDecoder {
 public:
  static Result<PhraseDecoder> Create(const QStringList& phrases);

  // In the list's own spelling: several when they are written differently but have the same words, none for other talk.
  QStringList Decode(const Samples& utterance);

 private:
  struct Free {
    void operator()(ps_decoder_s* decoder) const;
  };

  PhraseDecoder() = default;
  Result<void> AddWords();
  Result<void> AddGrammar();
  bool EveryWordFits() const;

  std::unique_ptr<ps_decoder_s, Free> decoder_;
  QMap<QByteArray, QStringList> spellings_;  // by the words, joined with blanks
};

}  // namespace platform
