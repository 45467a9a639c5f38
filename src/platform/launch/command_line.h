// Commands as skins and users write them. No shell ever sees one: only blanks and quotation marks mean anything.
#pragma once

#include <QStringList>
#include <optional>

namespace platform {

struct Command {
  QString file;
  QString parameters;

  bool operator==(const Command&) const = default;
};

// The file is the quoted start, or what precedes the first blank. Nothing when no file can be cut out.
std::optional<Command> SplitCommand(const QString& command);

// Blanks separate and quotation marks group.
QStringList SplitParameters(const QString& parameters);

}  // namespace platform
