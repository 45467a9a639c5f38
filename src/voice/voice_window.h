// The voice program's small plain window: the words, their actions, and what was last done.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/files/file_watch.h"
#include "platform/speech/recogniser.h"
#include "voice/voice_commands.h"

namespace voice {

class frmMain : public QWidget {
 public:
  explicit frmMain(framework::Suite& suite);

  int Run();

 private:
  Result<void> BuildVoiceGrammar();
  void ObeyPhrase(const QString& phrase);
  // Hands the request to its program where that is open, and says so where it is not.
  void Request(const VoiceCommand& command);
  // Tells what became of the requests handed over: taken, or left waiting for a button.
  void FollowRequests();
  void ShowStatus(const QString& text);
  void closeEvent(QCloseEvent* event) override;

  framework::Suite& suite_;
  std::vector<VoiceCommand> commands_;
  QListWidget lstBoxWords_{this};
  QListWidget lstBoxActions_{this};
  QLabel lblTime_{this};
  QPushButton Command1_{"Stop listening", this};
  platform::Recogniser recogniser_;
  // By the program word, case folded: the requests that their programs have not answered yet.
  std::map<QString, VoiceCommand> waiting_;
  std::optional<platform::FileWatch> store_watch_;
};

}  // namespace voice
