#include "science/start_mode.h"

namespace science {

StartMode ChooseStartMode(const QString& program, const QString& command_line) {
  const QString name = program.section('/', -1).section('.', 0, 0).toLower();
  if (name == "science" || name == "daverize-science" || command_line == "develop") return StartMode::Database;
  const QString request = command_line.left(2).toUpper();
  if (request == "/S") return StartMode::Saver;
  return request == "/C" ? StartMode::SaverSettings : StartMode::Nothing;
}

}  // namespace science
