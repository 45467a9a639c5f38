#include "platform/speech/grammar.h"

#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

constexpr QStringView kRule = u"<start>=";

}  // namespace

Result<void> WriteGrammar(const Path& file, const QStringList& phrases) {
  QString text = "[Grammer]\ntype=cfg\n[<start>]\n";
  for (const QString& phrase : phrases) text += kRule.toString() + phrase + '\n';
  return SaveTextFile(file, text + '\n');
}

Result<QStringList> ReadGrammar(const Path& file) {
  QStringList phrases;
  for (const QString& line : SplitLines(TRY(ReadTextFile(file)))) {
    if (line.startsWith(kRule)) phrases += line.mid(kRule.size());
  }
  return phrases;
}

}  // namespace platform
