// The voice program's small plain window: the words, their actions, and what was last done.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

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
  void ShowStatus(const QString& text);
  void closeEvent(QCloseEvent* event) override;

  framework::Suite& suite_;
  std::vector<VoiceCommand> commands_;
  QListWidget lstBoxWords_{this};
  QListWidget lstBoxActions_{this};
  QLabel lblTime_{this};
  QPushButton Command1_{"Command1", this};
  platform::Recogniser recogniser_;
};

}  // namespace voice
