#include "security/chosen_command.h"

namespace security {

ChosenCommand ChosenCommand::Split(const QString& command) {
  const bool quoted = command.startsWith('"');
  const QString text = command.mid(quoted ? 1 : 0);
  const qsizetype end = text.indexOf(quoted ? '"' : ' ');
  if (end < 0) return quoted ? ChosenCommand{{}, text.trimmed()} : ChosenCommand{text, {}};
  return {text.left(end).trimmed(), text.mid(end + 1).trimmed()};
}

QString ChosenCommand::Joined() const {
  const QString start = program.contains(' ') ? '"' + program + '"' : program;
  return arguments.isEmpty() ? start : start + ' ' + arguments;
}

bool ChosenCommand::ReadsBack() const {
  return !program.contains('"') || (!program.contains(' ') && !program.startsWith('"'));
}

}  // namespace security
