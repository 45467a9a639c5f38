#include "platform/speech/pronunciation.h"

#include <flite/flite.h>

#include <algorithm>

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
  // Lines are "word PHONES", and "word(2) PHONES" for another way to say it.
  const QByteArray lines = TRY(ReadFile(dictionary));
  for (const char *line = lines.begin(), *end; line < lines.end(); line = end + 1) {
    end = std::find(line, lines.end(), '\n');
    const char* blank = std::find(line, end, ' ');
    const auto word = found.find(QByteArray::fromRawData(line, std::find(line, blank, '(') - line));
    if (word != found.end()) word->append(QByteArray(blank, end - blank).trimmed());
  }
  for (auto [word, pronunciations] : found.asKeyValueRange()) {
    if (pronunciations.isEmpty()) pronunciations += FromLetters(word);
  }
  return found;
}

}  // namespace platform
