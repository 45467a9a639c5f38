#include "engineering/system_window.h"

#include "engineering/applets.h"
#include "framework/messages.h"
#include "framework/pause.h"

namespace engineering {

using namespace framework;
using namespace std::chrono_literals;

namespace {

constexpr size_t kReportBox = 0;
constexpr size_t kSoundCardBox = 1;

}  // namespace

frmMain::frmMain(Suite& suite) : MainWindow(suite) {
  AddKinds({{"L", [this](const LayoutEntry& entry) { return AddTextBox(entry); }}});
  for (const auto& [word, tools] : Applets()) {
    AddCommands({{word, [this, tools = tools] { OpenControlPanelApplet(tools); }}});
  }
}

Result<void> frmMain::AddTextBox(const LayoutEntry& entry) {
  QPlainTextEdit* box = TRY(TheLayout().AddControl<QPlainTextEdit>(entry));
  // Columns are counted in whole pixels a character.
  QFont font = box->font();
  font.setHintingPreference(QFont::PreferFullHinting);
  box->setFont(font);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::ClickFocus);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return {};
}

void frmMain::AfterLayout() {
  OpenMixer();
  const bool complete = drives_.emplace().Wait(30ms);
  WriteSystemReport();
  if (complete) return;
  // A slow volume gets one more chance; a dead one stays listed as not ready.
  QTimer::singleShot(3s, this, [this] {
    drives_->Wait(0ms);
    WriteSystemReport();
  });
}

void frmMain::BeforeQuit() {
  Pause(2s);
  panel_.reset();
  mixer_.reset();
}

void frmMain::OpenControlPanelApplet(const platform::ToolTable& tools) {
  Succeeded(this, platform::StartFirstInstalled(tools), "These settings need a tool that could not be started.");
}

void frmMain::OpenMixer() {
  connect(&mixer_.emplace(), &platform::Mixer::Opened, this, [this] {
    panel_.emplace(*this, *mixer_);
    FillTextBox(kSoundCardBox, [this](Columns columns) { return SoundCardText(*mixer_, columns); });
  });
  connect(&*mixer_, &platform::Mixer::Failed, this, [this] {
    if (!Closing()) ShowMessage(this, "Couldn't open the mixer please check if a audio mixer is installed then retry.");
  });
}

void frmMain::WriteSystemReport() {
  const SystemFacts facts{platform::ReadMachineInfo(), ListSuitePrograms(platform::BinaryFolder()), drives_->Drives()};
  FillTextBox(kReportBox, [&](Columns columns) { return SystemReport(facts, TheSkin(), columns); });
}

void frmMain::FillTextBox(size_t number, const std::function<QStringList(Columns)>& lines) {
  const auto boxes = TheLayout().Elements<QPlainTextEdit>();
  if (number >= boxes.size()) return;
  QPlainTextEdit* box = boxes[number];
  box->setPlainText(lines(Columns::Fitting(box->width(), box->fontMetrics().horizontalAdvance(' '))).join('\n'));
}

}  // namespace engineering
