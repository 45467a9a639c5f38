// The toolkit, set up as every program with a window wants it.
#pragma once

#include <QApplication>

#include "framework/suite.h"

namespace framework {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // The text after the program's name.
  static QString CommandLine();
  // Skins count in pixels of the primary screen.
  static QRect Screen();
};

// The whole of a plain program's main function.
template <typename Window>
int RunProgram(int argc, char** argv, const QString& app_key) {
  const Application application(argc, argv);
  Suite suite(app_key);
  Window window(suite);
  return window.Run();
}

}  // namespace framework
