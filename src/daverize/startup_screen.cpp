#include "daverize/startup_screen.h"

#include "framework/input_box.h"
#include "framework/messages.h"
#include "framework/pause.h"
#include "framework/skin_fields.h"
#include "platform/base/log.h"

namespace daverize {

using namespace framework;
using namespace std::chrono_literals;

namespace {

constexpr auto kPasswordPrompt =
    "Enter a password for the secure sections in this program. Please remember the password because you need it to "
    "change settings and to enter secure sections.";

void ShowPictures(MainWindow& window) {
  const Skin& skin = window.TheSkin();
  const auto delay = skin.ReadPacing("STARTUP").AnimDelay;
  int number = 0;
  for (const QString& value : skin.File().Read()->NumberedValues("STARTUP")) {
    // These are picture entries without the kind field.
    const Fields written(value);
    const auto added = window.TheLayout().AddPicture(
        {"STARTUP", ++number,
         Fields(written.Text(field::startup_picture::kName) + ",P," + written.Rest(field::startup_picture::kPlace)),
         window.size()});
    if (!added)
      platform::Warn("daverize.skn [STARTUP] " + platform::NumberedKey(number) +
                     " skipped: " + added.Failure().message);
    if (!Pause(delay)) return;
  }
}

void AskFirstPassword(MainWindow& window) {
  const Skin& skin = window.TheSkin();
  const QString answer = AskPassword(window.TheSuite(), &window, window.Manner(),
                                     skin.ReadIniValue("DEFAULT", "Text-Pass").value_or(kPasswordPrompt),
                                     skin.Text("DEFAULT", "FirstPassword"))
                             .value_or(QString());
  if (!answer.isEmpty()) Succeeded(&window, window.TheSuite().SavePassword(answer), "The password could not be saved.");
}

}  // namespace

void ShowStartupScreen(MainWindow& window) {
  window.TheSuite().PlaySkinSound(window.TheSkin().Text("STARTUP", "StartupSound"));
  if (const auto colour = ReadColour(window.TheSkin(), "STARTUP", "BackGround")) SetBackColour(window, *colour);
  window.show();
  ShowPictures(window);
  if (Pause(3000ms) && !window.TheSuite().HasPassword()) AskFirstPassword(window);
}

}  // namespace daverize
