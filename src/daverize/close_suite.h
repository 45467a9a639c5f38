// Asking the suite's other programs to quit.
#pragma once

#include "framework/suite.h"

namespace daverize {

// Asks the programs with a window one at a time, from the topmost, and waits for each; then the voice program and the
// alarm, without waiting.
void CloseSuitePrograms(framework::Suite& suite);

}  // namespace daverize
