// Handing the suite over to its other programs.
#pragma once

#include "framework/suite.h"

namespace daverize {

// In screen pixels.
void PublishDesktopArea(framework::Suite& suite, const QRect& area);

// Publishes the folders, writes desktop.scf, and starts the shell, the voice program and the alarm.
void StartSuite(framework::Suite& suite);

// When the theme's `Shell` switch is exactly "True".
void StartShell(const framework::Suite& suite);

}  // namespace daverize
