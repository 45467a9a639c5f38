// How English words sound, in the phones of the recogniser's model.
#pragma once

#include <QMap>
#include <QStringList>

#include "platform/files/path.h"

namespace platform {

// Plain lower-case words: accents and punctuation go, and digits are spelled out.
QByteArrayList SpokenWordsOf(const QString& phrase);

// Each word's pronunciations from the dictionary; one that it lacks is worked out from its letters.
Result<QMap<QByteArray, QByteArrayList>> Pronounce(const QByteArrayList& words, const Path& dictionary);

}  // namespace platform
