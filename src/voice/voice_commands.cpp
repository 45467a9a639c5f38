#include "voice/voice_commands.h"

#include "framework/skin_fields.h"
#include "framework/theme_buttons.h"

namespace voice {

using namespace framework;
using platform::EqualsIgnoringCase;

Result<std::vector<VoiceCommand>> ReadVoiceCommands(const Suite& suite, int screen_width) {
  const SpokenWords words(suite.ThemeFolder());
  const QString width = QString::number(screen_width);
  std::vector<VoiceCommand> commands;
  for (const ProgramSkins& program : GroupByProgram(TRY(ThemeSkins(suite)))) {
    const Skin* shown = SkinOnScreen(program, screen_width);
    if (!shown) continue;
    // A skin made for this screen belongs to the program whose word precedes the width.
    const QString& name = shown->SkinName();
    const QString word_of_program = name.endsWith(width) ? name.chopped(width.size()) : name;
    // The button's word in any of the program's skins, as the settings program shows it; the theme's for the skin on
    // screen first.
    QStringList names{name};
    for (const Skin& skin : program.skins) {
      if (&skin != shown) names += skin.SkinName();
    }
    for (const SecurityEntry& entry : ReadSecurityEntries(*shown)) {
      const QString word = words.Word(names, entry.number);
      if (word.isEmpty()) continue;
      const Fields line(shown->Entry(entry.Section(), entry.number).value_or(QString()));
      commands.push_back({word, word_of_program, line.Rest(field::button::kCommand)});
    }
  }
  return commands;
}

}  // namespace voice
