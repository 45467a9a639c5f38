// The toolkit, set up as every program with a window wants it.
#pragma once

#include <QApplication>

#include "framework/suite.h"
#include "platform/desktop/scale_limit.h"

namespace framework {

// The default theme's screens are laid out for a screen of 1024 x 768: a larger magnification is lowered to fit.
class Application : private platform::ScaleLimit, public QApplication {
 public:
  Application(int& argc, char** argv);

  // The text after the program's name.
  static QString CommandLine();
  // Skins count in pixels of the primary screen.
  static QRect Screen();
  // Where a dialog of that size stands: centred on its parent's window while that is on show, else on the screen, and
  // within the work area of that screen.
  static QRect DialogPlace(const QWidget* parent, QSize size);
};

// A program with a window plays sounds and speaks to the X server for what it opens.
SuiteOptions WithWindow(SuiteOptions options = {});

// Where this start could not copy the shipped files, says why in a plain box, which needs no theme. False where the
// program then has no theme to draw, and so ends; the next start goes on with the copy.
bool GoesOnAfterTheCopy(const Suite& suite);

// The whole of a plain program's main function.
template <typename Window>
int RunProgram(int argc, char** argv, const QString& app_key) {
  const Application application(argc, argv);
  Suite suite(app_key, WithWindow());
  if (!GoesOnAfterTheCopy(suite)) return 1;
  Window window(suite);
  return window.Run();
}

}  // namespace framework
