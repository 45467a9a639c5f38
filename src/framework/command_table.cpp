#include "framework/command_table.h"

namespace framework {

void CommandTable::Add(const Commands& commands) {
  for (const auto& [word, operation] : commands) {
    if (word != word.toUpper()) qFatal("The command word \"%s\" is not in upper case", qUtf8Printable(word));
    operations_[word] = operation;
  }
}

bool CommandTable::Run(const QString& command) const {
  const auto operation = operations_.value(command.toUpper());
  if (operation) operation();
  return static_cast<bool>(operation);
}

}  // namespace framework
