// What can be said: every protectable button that has a spoken word, of the skin that each program shows on the screen.
#pragma once

#include "framework/suite.h"

namespace voice {

struct VoiceCommand {
  QString word;
  QString program;  // the program word under which the request is stored
  QString command;

  QString Action() const { return program + ' ' + command; }
};

// In the order of the programs' first skins and of the [SECURITY] entries of the skin on screen. A program's skin for
// another width adds nothing, so that every button is said one way and obeyed by the program that shows it.
Result<std::vector<VoiceCommand>> ReadVoiceCommands(const framework::Suite& suite, int screen_width);

}  // namespace voice
