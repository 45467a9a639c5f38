#include "daverize/close_suite.h"

#include <QEventLoop>

#include "platform/base/log.h"

namespace daverize {

using framework::Suite;
using platform::ProgramWindow;
using namespace std::chrono_literals;

namespace {

constexpr qsizetype kShortestCaption = 16;

// The programs whose editors may ask whether to save come first, so that an answer that keeps one open leaves the
// others running; the bar comes last, so that it stays until every question is answered.
std::optional<int> TurnOf(const QString& caption) {
  constexpr std::array<std::pair<const char*, int>, 7> kTurns = {{{"Tavlo", 0},
                                                                  {"Science", 0},
                                                                  {"Browser", 1},
                                                                  {"Engineering", 1},
                                                                  {"Explorer", 1},
                                                                  {"Security", 1},
                                                                  {"Shell", 2}}};
  for (const auto& [word, turn] : kTurns) {
    if (caption.startsWith(Suite::TitleOf(word))) return turn;
  }
  return std::nullopt;
}

std::optional<ProgramWindow> NextWindow(const std::vector<ProgramWindow>& windows,
                                        const std::vector<platform::WindowId>& passed) {
  std::optional<ProgramWindow> next;
  int next_turn = 0;
  // Topmost first within a turn.
  for (const ProgramWindow& window : windows) {
    const auto turn = TurnOf(window.caption);
    if (!turn || std::ranges::find(passed, window.id) != passed.end()) continue;
    if (!next || *turn < next_turn) {
      next = window;
      next_turn = *turn;
    }
  }
  return next;
}

}  // namespace

SuiteClosing::SuiteClosing(Suite& suite, std::function<void(Outcome, const Result<void>&)> finished)
    : suite_(suite), finished_(std::move(finished)) {
  look_.setInterval(100ms);
  look_.callOnTimeout([this] { Look(); });
}

void SuiteClosing::Start(bool past_kept) {
  past_kept_ = past_kept;
  kept_.clear();
  AskNext();
}

void SuiteClosing::AskNext() {
  asked_.reset();
  const auto next = NextWindow(windows_.ProgramWindows(), kept_);
  if (!next) {
    platform::WarnOnFailure(
        suite_.Store().Write({{"EXIT", Suite::TitleOf("Vocara"), "1"}, {"EXIT", Suite::TitleOf("Alert"), "1"}}));
    return Finish(kept_.empty() ? Outcome::Closed : Outcome::Kept);
  }
  auto& store = suite_.Store();
  // A request that stands already may be an old one that its program could not clear and takes for no new one. It is
  // cleared first; the program may still clear the new one as that old one, and is then asked once more.
  ask_again_ = store.Read("EXIT", next->caption) == "1";
  if (ask_again_) platform::WarnOnFailure(store.Write("EXIT", next->caption, "0"));
  const auto asked = store.Write("EXIT", next->caption, "1");
  if (!asked) {
    if (!past_kept_) return Finish(Outcome::Failed, asked);
    platform::WarnOnFailure(asked);
    kept_.push_back(next->id);
    return AskNext();
  }
  asked_ = next;
  look_.start();
}

void SuiteClosing::Look() {
  const QString& caption = asked_->caption;
  if (windows_.Caption(asked_->id).size() < kShortestCaption) {
    // Nobody is left to take the request, and the program's next start need not clear it.
    platform::WarnOnFailure(suite_.Store().Replace({"EXIT", caption, "0"}, "1"));
    return AskNext();
  }
  // A program that cleared its request and stands has not closed.
  if (suite_.Store().Read("EXIT", caption) == "1") return;
  if (std::exchange(ask_again_, false)) return platform::WarnOnFailure(suite_.Store().Write("EXIT", caption, "1"));
  kept_.push_back(asked_->id);
  past_kept_ ? AskNext() : Finish(Outcome::Kept);
}

void SuiteClosing::Finish(Outcome outcome, const Result<void>& result) {
  look_.stop();
  asked_.reset();
  finished_(outcome, result);
}

void CloseSuitePrograms(Suite& suite) {
  QEventLoop loop;
  SuiteClosing closing(suite, [&](SuiteClosing::Outcome, const Result<void>&) { loop.exit(); });
  closing.Start(true);
  if (closing.Running()) loop.exec();
}

}  // namespace daverize
