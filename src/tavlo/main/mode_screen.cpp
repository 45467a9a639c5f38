#include "tavlo/main/mode_screen.h"

namespace tavlo {

ModeScreen::ModeScreen(ScreenHost& host, QString name) : host_(host), name_(std::move(name)) {
  Window().AddCommands({{name_.toUpper(), [this] { host_.ShowScreen(*this, Window().ThePacing()); }}});
}

void ModeScreen::AddCommands(const framework::CommandTable::Commands& commands) {
  for (const auto& [word, operation] : commands) {
    const auto guarded = [this, operation = operation] {
      if (host_.CurrentScreen() == this) operation();
    };
    Window().AddCommands({{word, guarded}});
  }
}

ListRow ModeScreen::OverviewHeading(const QString& title_key, size_t count) const {
  return {.text = Window().TheSkin().Text("OVERVIEW", title_key) + QString("  (%1)").arg(count), .heading = true};
}

}  // namespace tavlo
