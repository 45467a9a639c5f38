#include "framework/screen_fit.h"

#include "framework/layout_entry.h"
#include "framework/picture.h"
#include "framework/theme_buttons.h"

namespace framework {

QSize SectionArea(const Skin& skin, const QString& section, QSize screen, QSize window) {
  if (const auto background = skin.ReadIniValue(section, "BackGround"); background && background->contains('.')) {
    const auto theme = platform::SuitePath(skin.File().Location().parent_path());
    if (const auto picture = LoadPicture((theme / *background).Resolve())) return picture->size();
  }
  if (const auto size = skin.Rectangle(section, "size")) return SizedOnScreen(*size, screen).size();
  return window;
}

QSize ProgramWindowOn(const Skin& daverize, QSize screen) {
  const auto area = daverize.Rectangle("DEFAULT", "desktop");
  const auto windows = daverize.Rectangle("DEFAULT", "windows");
  if (!area && !windows) return screen;
  return ReachingEdges(area.value_or(*windows), screen).size();
}

std::vector<Crowding> CrowdedButtons(const Skin& skin, QSize screen, QSize window) {
  std::vector<Crowding> crowded;
  for (const QString& section : skin.File().Read()->Sections()) {
    const QSize area = SectionArea(skin, section, screen, window);
    std::vector<std::pair<QRect, QString>> buttons;
    for (const QString& entry : skin.Entries(section)) {
      const LayoutEntry button{section, 0, Fields(entry), area};
      if (!button.Kind().startsWith('B')) continue;
      const auto place = button.Place(kButtonPlacement);
      if (!place) continue;
      const auto over =
          std::ranges::find_if(buttons, [&](const auto& other) { return other.first.intersects(*place); });
      if (over != buttons.end() || !QRect({}, area).contains(*place)) {
        crowded.push_back({section, entry, over != buttons.end() ? over->second : QString()});
        break;
      }
      buttons.emplace_back(*place, entry);
    }
  }
  return crowded;
}

QStringList CrowdedScreens(const Suite& suite, QSize screen) {
  const QSize window = ProgramWindowOn(suite.DaverizeSkin(), screen);
  QStringList crowded;
  for (const ProgramSkins& program : GroupByProgram(ThemeSkins(suite).ValueOr({}))) {
    const Skin* shown = SkinOnScreen(program, screen.width());
    if (!shown) continue;
    for (const Crowding& section : CrowdedButtons(*shown, screen, window)) {
      crowded += shown->SkinName() + " [" + section.section + ']';
    }
  }
  return crowded;
}

}  // namespace framework
