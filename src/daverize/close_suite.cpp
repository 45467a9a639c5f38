#include "daverize/close_suite.h"

#include "framework/pause.h"
#include "platform/base/log.h"
#include "platform/desktop/window_list.h"

namespace daverize {

using framework::Suite;
using namespace std::chrono_literals;

namespace {

constexpr int kMostSteps = 10000;
constexpr qsizetype kShortestCaption = 16;

bool IsSuiteProgram(const QString& caption) {
  constexpr std::array kWords = {"Browser", "Engineering", "Explorer", "Tavlo", "Science", "Shell", "Security"};
  return std::ranges::any_of(kWords, [&](const char* word) { return caption.startsWith(Suite::TitleOf(word)); });
}

}  // namespace

void CloseSuitePrograms(Suite& suite) {
  const platform::WindowList windows;
  for (const auto& [window, caption] : windows.ProgramWindows()) {
    if (!IsSuiteProgram(caption)) continue;
    const auto asked = suite.Store().Write("EXIT", caption, "1");
    platform::WarnOnFailure(asked);
    for (int step = 0; asked && step < kMostSteps && windows.Caption(window).size() >= kShortestCaption; ++step) {
      if (!framework::Pause(100ms)) break;
    }
  }
  platform::WarnOnFailure(
      suite.Store().Write({{"EXIT", Suite::TitleOf("Vocara"), "1"}, {"EXIT", Suite::TitleOf("Alert"), "1"}}));
}

}  // namespace daverize
