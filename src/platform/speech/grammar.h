// The grammar file that tells the recogniser what to listen for: a line "<start>=PHRASE" for each phrase.
#pragma once

#include <QStringList>

#include "platform/files/path.h"

namespace platform {

Result<void> WriteGrammar(const Path& file, const QStringList& phrases);
Result<QStringList> ReadGrammar(const Path& file);

}  // namespace platform
