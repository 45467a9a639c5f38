#include "platform/speech/pronunciation.h"

#include <flite/flite.h>

#include <QHash>
#include <algorithm>
#include <cstring>

#include "platform/files/file_io.h"

extern "C" cst_lexicon* cmu_lex_init();

namespace platform {
namespace {

constexpr qsizetype kLongestWord = 60;

QByteArray FromLetters(QByteArray word) {
  cst_val* sounds = lex_lookup(cmu_lex_init(), word.replace('\'', "").constData(), nullptr, nullptr);
  QByteArrayList phones;
  for (const cst_val* rest = sounds; rest; rest = val_cdr(rest)) {
    QByteArray phone = QByteArray(val_string(val_car(rest))).toUpper();
    // The model knows neither stress marks nor the reduced vowels.
    if (phone.back() <= '9') phone.chop(1);
    phones += phone == "AX" ? "AH" : phone == "AXR" ? "ER" : phone;
  }
  delete_val(sounds);
  return phones.join(' ');
}

}  // namespace

QByteArrayList SpokenWordsOf(const QString& phrase) {
  constexpr const char* kDigits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  QByteArray letters;
  for (const QChar character : phrase.toLower().normalized(QString::NormalizationForm_KD)) {
    const char letter = character.toLatin1();
    if (letter >= '0' && letter <= '9') {
      letters += ' ' + QByteArray(kDigits[letter - '0']) + ' ';
    } else if ((letter >= 'a' && letter <= 'z') || letter == '\'') {
      letters += letter;
    } else if (!character.isMark()) {
      letters += ' ';
    }
  }
  QByteArrayList words = letters.split(' ');
  words.removeIf([](const QByteArray& word) { return word.count('\'') == word.size() || word.size() > kLongestWord; });
  return words;
}

Result<QMap<QByteArray, QByteArrayList>> Pronounce(const QByteArrayList& words, const Path& dictionary) {
  QMap<QByteArray, QByteArrayList> found;
  for (const QByteArray& word : words) found.insert(word, {});
  // The dictionary has a hundred thousand lines and a command a few words: a line is looked up by its word's hash.
  QHash<QByteArrayView, QByteArrayList*> wanted;
  for (auto [word, pronunciations] : found.asKeyValueRange()) wanted.insert(word, &pronunciations);
  // Lines are "word PHONES", and "word(2) PHONES" for another way to say it.
  const QByteArray lines = TRY(ReadFile(dictionary));
  const char* const last = lines.end();
  for (const char *line = lines.begin(), *end; line < last; line = end + 1) {
    end = static_cast<const char*>(std::memchr(line, '\n', last - line));
    if (!end) end = last;
    const char* blank = std::find(line, end, ' ');
    if (QByteArrayList* pronunciations = wanted.value(QByteArrayView(line, std::find(line, blank, '(')))) {
      pronunciations->append(QByteArray(blank, end - blank).trimmed());
    }
  }
  for (auto [word, pronunciations] : found.asKeyValueRange()) {
    if (pronunciations.isEmpty()) pronunciations += FromLetters(word);
  }
  return found;
}

}  // namespace platform
