#include "framework/request_watch.h"

#include "platform/base/log.h"

namespace framework {

RequestWatch::RequestWatch(Suite& suite, Kinds kinds, Handlers handlers)
    : suite_(suite),
      kinds_(kinds),
      handlers_(std::move(handlers)),
      termination_(handlers_.terminate ? handlers_.terminate : handlers_.exit) {
  if (kinds_ == Kinds::None) return;
  auto& store = suite_.Store();
  const platform::SettingsStore::Setting exit{"EXIT", suite_.AppTitle(), "0"};
  const platform::SettingsStore::Setting voice{"Voice", suite_.ProgramWord(), ""};
  const auto cleared = kinds_ == Kinds::Exit    ? store.Write({exit})
                       : kinds_ == Kinds::Voice ? store.Write({voice})
                                                : store.Write({exit, voice});
  // An old request that cannot be cleared must not end the program as soon as it starts.
  platform::WarnOnFailure(cleared);
  old_request_ = !cleared && kinds_ != Kinds::Voice && store.Read("EXIT", suite_.AppTitle()) == "1";
  // An old voice request would be obeyed.
  if (!cleared && kinds_ != Kinds::Exit && !store.Read("Voice", suite_.ProgramWord()).isEmpty()) {
    kinds_ = kinds_ == Kinds::Voice ? Kinds::None : Kinds::Exit;
  }
  heard_ = kinds_;
  store_watch_.emplace(store.Location(), [this] { Check(); });
}

void RequestWatch::Check() {
  if (kinds_ == Kinds::None) return;
  if (old_request_) ClearOldRequest();
  if (kinds_ != Kinds::Voice && !old_request_ && suite_.Store().Read("EXIT", suite_.AppTitle()) == "1") {
    kinds_ = Kinds::None;
    handlers_.exit();
  } else if (kinds_ != Kinds::Exit) {
    const QString command = suite_.Store().Read("Voice", suite_.ProgramWord());
    if (!command.isEmpty()) handlers_.voice(command);
  }
}

void RequestWatch::TakeVoiceRequest(const QString& command) {
  const auto cleared = suite_.Store().Replace({"Voice", suite_.ProgramWord(), ""}, command);
  // A request that stayed stored would be obeyed again and again.
  if (!cleared) kinds_ = heard_ = kinds_ == Kinds::Voice ? Kinds::None : Kinds::Exit;
  platform::WarnOnFailure(cleared);
}

void RequestWatch::NoteUnmatchedVoiceRequest(const QString& command) {
  auto& store = suite_.Store();
  // Every change of the store is heard, so it is written only once.
  if (store.Read("VoiceUnmatched", suite_.ProgramWord()) == command) return;
  platform::WarnOnFailure(store.Write("VoiceUnmatched", suite_.ProgramWord(), command));
}

void RequestWatch::HearExitAgain() {
  if (kinds_ != Kinds::None || heard_ == Kinds::None) return;
  const auto cleared = suite_.Store().Write("EXIT", suite_.AppTitle(), "0");
  platform::WarnOnFailure(cleared);
  // Heard again while it stays stored, it would come back at every change of the store.
  old_request_ = !cleared;
  kinds_ = heard_;
}

void RequestWatch::ClearOldRequest() {
  // Only this program clears its request while it runs, so a "1" is still the old one until that succeeds.
  if (suite_.Store().Replace({"EXIT", suite_.AppTitle(), "0"}, "1")) old_request_ = false;
}

}  // namespace framework
