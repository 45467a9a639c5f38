// What the program is to be, by the name and the command line it was started with.
#pragma once

#include <QString>

namespace science {

enum class StartMode { Database, Saver, SaverSettings, Nothing };

StartMode ChooseStartMode(const QString& program, const QString& command_line);

}  // namespace science
