// The command words of a window. A button's command matches a word as a whole, in any letter case.
#pragma once

#include <QHash>
#include <functional>
#include <vector>

namespace framework {

class CommandTable {
 public:
  // The words are written in upper case: a word in any other case could never match, and stops the program at once.
  using Commands = std::vector<std::pair<QString, std::function<void()>>>;

  void Add(const Commands& commands);
  // False when the command is no word of the table.
  bool Run(const QString& command) const;

 private:
  QHash<QString, std::function<void()>> operations_;
};

}  // namespace framework
