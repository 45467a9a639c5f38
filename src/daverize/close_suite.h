// Asking the suite's other programs to quit, one at a time, while the launcher's window goes on taking clicks.
#pragma once

#include <QTimer>

#include "framework/suite.h"
#include "platform/desktop/window_list.h"

namespace daverize {

class SuiteClosing {
 public:
  enum class Outcome {
    Closed,  // every program with a window has gone, and the voice program and the alarm are asked too
    Kept,    // a program cleared its request and kept its window: the user chose to stay, or its text is not safe
    Failed,  // the store took no request
  };
  // Where a program keeps its window, `past_kept` goes on with the others, and the outcome is Kept at the end.
  SuiteClosing(framework::Suite& suite, std::function<void(Outcome, const Result<void>&)> finished);

  // Asks the programs with a window one at a time, those that may hold typed text first and the bar last, each
  // waited for until its window has gone. Starting again asks anew.
  void Start(bool past_kept = false);
  void Stop() { look_.stop(); }
  bool Running() const { return look_.isActive(); }

 private:
  void AskNext();
  void Look();
  void Finish(Outcome outcome, const Result<void>& result = {});

  framework::Suite& suite_;
  std::function<void(Outcome, const Result<void>&)> finished_;
  const platform::WindowList windows_;
  QTimer look_;
  bool past_kept_ = false;
  std::optional<platform::ProgramWindow> asked_;
  bool ask_again_ = false;
  std::vector<platform::WindowId> kept_;
};

// For the launcher's own end: asks every program as above, waiting in an event loop of its own, and leaves those that
// keep their windows.
void CloseSuitePrograms(framework::Suite& suite);

}  // namespace daverize
