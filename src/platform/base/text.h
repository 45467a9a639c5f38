// The suite's one rule for text as bytes: Windows-1252 where that reads back the same, else UTF-8 behind a byte-order
// mark. Old data stays as it is, and no language turns into question marks.
#pragma once

#include <QStringList>
#include <optional>

namespace platform {

enum class Encoding { Windows1252, Utf8, Utf8WithMark };

Encoding DetectEncoding(QByteArrayView bytes);
QString DecodeText(QByteArrayView bytes);
// Windows-1252 is left for marked UTF-8 when the text would not survive it.
QByteArray EncodeText(QStringView text, Encoding preferred = Encoding::Windows1252);

// The code page alone. Its five unassigned bytes map to themselves.
QString FromWindows1252(QByteArrayView bytes);
std::optional<QByteArray> ToWindows1252(QStringView text);

// Lines end in CR LF or LF; the last needs no end.
QStringList SplitLines(QStringView text);
QString WithCrLf(QString text);

inline bool EqualsIgnoringCase(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// The order of QStringView::compare with Qt::CaseInsensitive, found much sooner for names in plain ASCII.
int CompareIgnoringCase(QStringView a, QStringView b);

// The characters that embed, override or isolate a writing direction reorder what follows them: "invoice", U+202E,
// "fdp.sh" shows as "invoicehs.pdf".
bool TurnsWritingDirection(QChar character);

// A character by its code, as "<U+202E>".
QString WrittenOut(char32_t code);

// For a name that the user must not mistake: every character that could pass for another or cannot be seen, and a
// blank at either end or beside another, written as "<U+2024>". So "photo<U+2024>jpg" is not taken for a picture, nor
// "a.jpg<U+0020>", nor "invoice<U+202E>gpj.exe" for "invoiceexe.jpg". Letters of any script stay as they are, but
// one of Greek, Cyrillic or another script of Latin look-alikes within a word of Latin letters is written out
// ("p<U+0430>ypal").
QString Unmistakable(QStringView text);

}  // namespace platform
