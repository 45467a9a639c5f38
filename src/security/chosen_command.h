// A button's command as the program chooser edits it, in two boxes.
#pragma once

#include <QString>

namespace security {

struct ChosenCommand {
  QString program;
  QString arguments;

  // Unlike the opener's split this loses nothing of a faulty command, so that the user can mend it.
  static ChosenCommand Split(const QString& command);
  QString Joined() const;
  // Whether Joined reads back as this program. A program that has to be quoted cannot hold a quotation mark, for the
  // readers of stored commands know no escape, and one would change what every existing command runs.
  bool ReadsBack() const;

  bool operator==(const ChosenCommand&) const = default;
};

}  // namespace security
