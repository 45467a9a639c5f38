// Which commands of a theme's buttons run without a question. A theme is downloaded code, so a command that leaves the
// suite runs unasked only where the package shipped it, or the user set it in the settings program or said yes to it.
// What the user said is kept in the settings store, which no theme reaches, under the whole command and what it runs or
// leads to: a command that changes, an entry or shortcut that now starts something else, a name that now finds another
// program, or a program of the suite folder whose content changed, is asked about again. The
// question comes at a button's first click rather than when a theme is chosen: the theme's files can change after the
// choice, and a question about the one command that is about to run can be answered.
#pragma once

#include "framework/suite.h"

namespace framework {

// A program of the suite by its own name ("tavlo.exe"), without arguments. Arguments are the theme's say: Qt reads some
// of them itself, and those load code.
bool StaysInSuite(const Suite& suite, const QString& command);

// A command word of any of the suite's programs ("SEARCH", "LOADBooks"), with or without arguments. A window that does
// not know it runs nothing for it: it is never the name of a program to look for.
bool IsSuiteWord(const QString& command);

// A button's command, and the file that it names: what that leads to, or the file itself.
struct CommandTarget {
  QString command;
  std::optional<platform::Target> target;

  bool operator==(const CommandTarget&) const = default;
};

// As the command's file reads now.
CommandTarget TargetOf(const Suite& suite, const QString& command);

// Stays in the suite, is a button's command in a theme that the package ships for this program, or was trusted with
// the same target.
bool IsTrustedCommand(const Suite& suite, const CommandTarget& command);
inline bool IsTrustedCommand(const Suite& suite, const QString& command) {
  return IsTrustedCommand(suite, TargetOf(suite, command));
}

// For commands that the user set or allowed.
Result<void> TrustCommand(Suite& suite, const CommandTarget& command);
inline Result<void> TrustCommand(Suite& suite, const QString& command) {
  return TrustCommand(suite, TargetOf(suite, command));
}

}  // namespace framework
