#include "platform/launch/command_line.h"

#include "platform/base/text.h"

namespace platform {

std::optional<Command> SplitCommand(const QString& command) {
  const bool quoted = command.startsWith('"');
  if (!quoted && !command.contains(' ')) return command.isEmpty() ? std::nullopt : std::optional(Command{command, {}});
  const qsizetype end = command.indexOf(quoted ? '"' : ' ', 1);
  if (end < 0) return std::nullopt;
  const QString file = quoted ? command.mid(1, end - 1) : command.left(end);
  if (file.isEmpty()) return std::nullopt;
  return Command{file, command.mid(end + 1)};
}

QStringList SplitParameters(const QString& parameters) {
  QStringList arguments;
  bool in_argument = false;
  bool in_quotes = false;
  for (const QChar character : parameters) {
    if (!in_quotes && (character == ' ' || character == '\t')) {
      in_argument = false;
      continue;
    }
    if (!std::exchange(in_argument, true)) arguments.append(QString());
    if (character == '"') {
      in_quotes = !in_quotes;
    } else {
      arguments.back() += character;
    }
  }
  return arguments;
}

QString ShownCommand(const Arguments& command) {
  QStringList words;
  for (const std::string& word : command) {
    const QString text = Unmistakable(QString::fromStdString(word));
    const bool plain = !text.isEmpty() && !text.contains(' ') && !text.contains('"');
    words.append(plain ? text : '"' + QString(text).replace('"', "\\\"") + '"');
  }
  return words.join(' ');
}

}  // namespace platform
