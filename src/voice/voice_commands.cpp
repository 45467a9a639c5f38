#include "voice/voice_commands.h"

#include "framework/skin_fields.h"
#include "framework/theme_buttons.h"

namespace voice {

using namespace framework;

Result<std::vector<VoiceCommand>> ReadVoiceCommands(const Suite& suite, int screen_width) {
  const SpokenWords words(suite.ThemeFolder());
  const QString width = QString::number(screen_width);
  std::vector<VoiceCommand> commands;
  for (const Skin& skin : TRY(ThemeSkins(suite))) {
    // A skin made for this screen belongs to the program whose word precedes the width.
    const QString& name = skin.SkinName();
    const QString program = name.endsWith(width) ? name.chopped(width.size()) : name;
    for (const SecurityEntry& entry : ReadSecurityEntries(skin)) {
      const QString word = words.Word(name, entry.number);
      if (word.isEmpty()) continue;
      const Fields line(skin.Entry(entry.Section(), entry.number).value_or(QString()));
      commands.push_back({word, program, line.Rest(field::button::kCommand)});
    }
  }
  return commands;
}

}  // namespace voice
