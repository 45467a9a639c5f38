// Commands as skins and users write them. No shell ever sees one: only blanks and quotation marks mean anything.
#pragma once

#include <QStringList>
#include <optional>

#include "platform/launch/process.h"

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

// As a question shows an argument vector: a word with a blank or a quotation mark in it is quoted, so that the user
// sees where each word ends, and every character that could pass for another is written out.
QString ShownCommand(const Arguments& command);

}  // namespace platform
