#include "framework/application.h"
#include "framework/messages.h"
#include "science/database_window.h"
#include "science/saver_window.h"
#include "science/start_mode.h"

int main(int argc, char** argv) {
  using namespace science;
  QStringList arguments;
  for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);

  const StartMode mode = ChooseStartMode(arguments.value(0), arguments.mid(1).join(' '));
  if (mode == StartMode::Database) return framework::RunProgram<frmMain>(argc, argv, "Science");
  if (mode == StartMode::Saver) return framework::RunProgram<SaverWindow>(argc, argv, "Science");
  if (mode == StartMode::SaverSettings) {
    const framework::Application application(argc, argv);
    framework::ShowMessage(nullptr, "No config available");
  }
  return 0;
}
