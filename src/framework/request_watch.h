// The orders that a program takes through the settings store: "1" under `EXIT` for its caption, and a button command
// under `Voice` for its program word (`Suite::ProgramWord`). A termination signal counts as an exit request. A voice
// request is cleared once it is taken. One that no button on show has waits for a button that a later screen may bring,
// and its command is written under `VoiceUnmatched` meanwhile, so that the voice program can say that it is not done.
#pragma once

#include "framework/suite.h"
#include "platform/files/file_watch.h"
#include "platform/system/termination.h"

namespace framework {

class RequestWatch {
 public:
  struct Handlers {
    std::function<void()> exit;
    // Called until the request is taken, whenever the store changes or Check is called.
    std::function<void(const QString& command)> voice;
    // For a termination signal, where it is to be told from an exit request; `exit` otherwise.
    std::function<void()> terminate;
  };
  // The launcher takes voice requests alone: it is the program that sends exit requests.
  enum class Kinds { None, Exit, ExitAndVoice, Voice };

  // Clears the requests of those kinds that an earlier run left behind.
  RequestWatch(Suite& suite, Kinds kinds, Handlers handlers);

  void Check();
  void TakeVoiceRequest(const QString& command);
  void NoteUnmatchedVoiceRequest(const QString& command);
  // After an exit request that the program did not obey: clears it from the store, so that a later one is heard.
  void HearExitAgain();

 private:
  // A request that is still stored from before could not be cleared, for instance on a full disk. It is no new one,
  // and it is cleared at the next change of the store, after which a request is heard again.
  void ClearOldRequest();

  Suite& suite_;
  Kinds kinds_;
  // What is listened for again once an exit request has been set aside.
  Kinds heard_ = Kinds::None;
  bool old_request_ = false;
  Handlers handlers_;
  platform::TerminationWatch termination_;
  std::optional<platform::FileWatch> store_watch_;
};

}  // namespace framework
