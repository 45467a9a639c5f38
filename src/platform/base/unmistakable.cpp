#include <algorithm>
#include <vector>

#include "platform/base/text.h"

namespace platform {
namespace {

// A letter takes a few marks, as Vietnamese or Devanagari write them; a pile of them would cover the line above.
constexpr qsizetype kMostMarks = 4;

// Each looks like a character that matters in a name, a path or a command, or like nothing at all, and no
// decomposition gives it away.
constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
    {0x01C0, 0x01C3},  // dental and other clicks: "|", "||", "!"
    {0x02D0, 0x02D1},  // length marks: ":"
    {0x02F8, 0x02F8},  // raised colon
    {0x0589, 0x0589},  // Armenian full stop: ":"
    {0x05C3, 0x05C3},  // Hebrew sof pasuq: ":"
    {0x0701, 0x0704},  // Syriac stops: "." and ":"
    {0x115F, 0x1160},  // Hangul fillers, blank
    {0x2044, 0x2044},  // fraction slash
    {0x2215, 0x2216},  // division slash and set minus: "/" and "\\"
    {0x2236, 0x2236},  // ratio: ":"
    {0x2571, 0x2572},  // box drawings' diagonals: "/" and "\\"
    {0x2800, 0x2800},  // Braille blank
    {0x29F5, 0x29F5},  // reverse solidus operator
    {0x29F8, 0x29F9},  // big solidus and reverse solidus
    {0x3164, 0x3164},  // Hangul filler
    {0xA789, 0xA789},  // modifier colon
    {0xFFA0, 0xFFA0},  // halfwidth Hangul filler
    {0xFFFC, 0xFFFC},  // object replacement
};

bool IsMark(char32_t code) {
  const auto category = QChar::category(code);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

bool IsLetter(char32_t code) {
  switch (QChar::category(code)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other: return true;
    default: return false;
  }
}

// The wide punctuation of Chinese and Japanese writing, which is seen beside its ideographs for what it is.
bool IsCjkPunctuation(char32_t code) {
  return code == 0xFF01 || code == 0xFF08 || code == 0xFF09 || code == 0xFF0C || code == 0xFF1A || code == 0xFF1B ||
         code == 0xFF1F;
}

// The image of one printable ASCII character: a fullwidth "e" (U+FF45), the one dot leader (U+2024), the Kelvin sign. A
// raised, lowered or circled one, as U+00B2, is seen for what it is.
bool IsImageOfAscii(char32_t code) {
  switch (QChar::decompositionTag(code)) {
    case QChar::Wide:
      if (IsCjkPunctuation(code)) return false;
      break;
    case QChar::NoDecomposition:
    case QChar::Super:
    case QChar::Sub:
    case QChar::Fraction:
    case QChar::Circle: return false;
    default: break;
  }
  const QString plain = QChar::decomposition(code);
  return plain.size() == 1 && plain[0] > u' ' && plain[0] < u'\x7f';
}

// Unseen, a space other than the blank, a control, or the image of another character. Marks are judged by what carries
// them.
bool PassesForAnother(char32_t code) {
  if (code > ' ' && code < 0x7f) return false;
  switch (QChar::category(code)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned: return true;
    default: break;
  }
  const auto in = [code](const std::pair<char32_t, char32_t>& range) {
    return code >= range.first && code <= range.second;
  };
  return std::ranges::any_of(kLookAlikes, in) || IsImageOfAscii(code);
}

bool TakesMarks(char32_t code) {
  const auto category = QChar::category(code);
  return IsLetter(code) || category == QChar::Number_DecimalDigit || category == QChar::Number_Letter ||
         category == QChar::Number_Other || category == QChar::Symbol_Other;
}

// The marks that change nothing in sight: joiners and the selectors of variants, but for the choice between an emoji's
// picture and its text.
bool IsUnseen(char32_t mark, char32_t before) {
  if (mark == 0xFE0E || mark == 0xFE0F) return QChar::category(before) != QChar::Symbol_Other;
  return mark == 0x034F || mark == 0x17B4 || mark == 0x17B5 || (mark >= 0x180B && mark <= 0x180F) ||
         (mark >= 0xFE00 && mark <= 0xFE0F) || (mark >= 0xE0100 && mark <= 0xE01EF);
}

// Scripts whose letters include the images of Latin ones: the Cyrillic U+0430 is no "a".
bool LooksLatin(char32_t code) {
  switch (QChar::script(code)) {
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Cherokee:
    case QChar::Script_Coptic: return IsLetter(code);
    default: return false;
  }
}

// For each character: whether it is a letter of such a script within a word that also holds Latin letters.
std::vector<bool> InWordsOfMixedScript(const QList<uint>& codes) {
  std::vector<bool> mixed(codes.size(), false);
  for (qsizetype start = 0; start < codes.size();) {
    qsizetype end = start;
    bool latin = false;
    bool looks_latin = false;
    while (end < codes.size() && (IsLetter(codes[end]) || IsMark(codes[end]))) {
      latin = latin || (IsLetter(codes[end]) && QChar::script(codes[end]) == QChar::Script_Latin);
      looks_latin = looks_latin || LooksLatin(codes[end]);
      ++end;
    }
    for (qsizetype at = start; latin && looks_latin && at < end; ++at) mixed[at] = LooksLatin(codes[at]);
    start = std::max(end, start + 1);
  }
  return mixed;
}

}  // namespace

QString WrittenOut(char32_t code) { return "<U+" + QString::number(code, 16).toUpper().rightJustified(4, '0') + '>'; }

QString Unmistakable(QStringView text) {
  const QList<uint> codes = text.toUcs4();
  const auto blank = [&](qsizetype at) { return at < 0 || at >= codes.size() || codes[at] == ' '; };
  const std::vector<bool> mixed = InWordsOfMixedScript(codes);
  QString shown;
  qsizetype marks = -1;  // kept on the character before, or -1 where it carries none
  for (qsizetype at = 0; at < codes.size(); ++at) {
    const char32_t code = codes[at];
    bool kept = false;
    if (code == ' ') {
      kept = !blank(at - 1) && !blank(at + 1);
    } else if (IsMark(code)) {
      kept = marks >= 0 && marks < kMostMarks && !IsUnseen(code, codes[at - 1]);
    } else {
      kept = !PassesForAnother(code) && !mixed[at];
    }
    marks = !kept ? -1 : IsMark(code) ? marks + 1 : TakesMarks(code) ? 0 : -1;
    if (kept) {
      shown += QString::fromUcs4(&code, 1);
    } else {
      shown += WrittenOut(code);
    }
  }
  return shown;
}

}  // namespace platform
