// What can be said: every protectable button of the theme that has a spoken word.
#pragma once

#include "framework/suite.h"

namespace voice {

struct VoiceCommand {
  QString word;
  QString program;  // the program word under which the request is stored
  QString command;

  QString Action() const { return program + ' ' + command; }
};

// In the order of the skins and of their [SECURITY] entries.
Result<std::vector<VoiceCommand>> ReadVoiceCommands(const framework::Suite& suite, int screen_width);

}  // namespace voice
