// stand_in WORD: the least program on the framework, under any program word. "SAY" prints a line, "SCREEN" lays a
// second section over the first or removes it again, and "DIALOG" shows the section of that name as a dialog.

#include <cstdio>

#include "framework/application.h"
#include "framework/main_window.h"
#include "framework/skin_dialog.h"

int main(int argc, char** argv) {
  const framework::Application application(argc, argv);
  framework::Suite suite(framework::Application::CommandLine(), framework::WithWindow());
  framework::MainWindow window(suite);
  bool laid = false;
  window.AddCommands({
      {"SAY", [] { std::fputs("said\n", stderr); }},
      {"SCREEN",
       [&] {
         laid = !laid;
         laid ? window.TheLayout().LoadLayout(window.TheSkin(), "Screen") : window.TheLayout().ClearSection();
       }},
      {"DIALOG",
       [&] {
         framework::SkinDialog(suite, &window, window.TheSkin(), {.caption = "Dialog", .section = "Dialog"})
             .ShowModal();
       }},
  });
  return window.Run();
}
