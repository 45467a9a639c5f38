#include "alarm/notice_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "framework/application.h"
#include "framework/shape.h"
#include "platform/base/text.h"

namespace alarms {

using namespace framework;

namespace {

constexpr auto kStyleSection = "DEFAULT-7";
constexpr QSize kPlainSize(440, 260);
// How far each notice that comes while others show lies down and right of the one before: the heading of the one
// behind stays readable.
constexpr int kCascadeStep = 48;

}  // namespace

frmMain::frmMain(Suite& suite, QString text)
    : MainWindow(suite, {.section = kStyleSection,
                         .single_instance = false,
                         .requests = RequestWatch::Kinds::Exit,
                         .password_gate = false}),
      text_(std::move(text)) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  AddKinds({
      {"T", [this](const LayoutEntry& entry) { return PlaceLabel(entry); }},
      {"L", [this](const LayoutEntry& entry) { return TheLayout().AddControl<QListWidget>(entry); }},
  });
}

void frmMain::InitProgram() {
  PlaceWindow();
  TheLayout().LoadLayout(TheSkin(), kStyleSection, ThePacing());
  ShapeFormFromSkin(*this, TheSuite(), TheSkin(), kStyleSection);
  SupplyWhatTheSkinLacks();
  sound_.emplace(TheSuite().ThemeFile(TheSkin().Text(kStyleSection, "StartupSound") + ".wav"),
                 platform::Sound::Repeat::Forever);
  show();
}

void frmMain::PlaceWindow() {
  const QRect screen = Application::Screen();
  const auto length = [&](const char* key, int plain, int most) {
    const int written = TheSkin().WholeNumber(kStyleSection, key).value_or(0);
    return std::min(written > 0 ? written : plain, most);
  };
  const QSize size(length("Width", kPlainSize.width(), screen.width()),
                   length("Height", kPlainSize.height(), screen.height()));
  const QPoint centred = screen.topLeft() + QPoint(screen.width() - size.width(), screen.height() - size.height()) / 2;
  // Notices of the same minute would lie exactly on top of each other. The cascade starts again before it would
  // leave the screen.
  const QSize room = (screen.size() - size) / 2;
  const int steps = 1 + std::max(0, std::min(room.width(), room.height()) / kCascadeStep);
  const int step = TheSuite().ClaimInstanceNumber() % steps;
  SetPlace({centred + QPoint(step, step) * kCascadeStep, size});
}

Result<void> frmMain::PlaceLabel(const LayoutEntry& entry) {
  if (entry.Name() != "text") return TheLayout().AddControl<QLabel>(entry);
  ShowText(*TRY(TheLayout().AddControl<QScrollArea>(entry)));
  return {};
}

// A long text scrolls rather than being cut off.
void frmMain::ShowText(QScrollArea& area) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setText(text_);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  area.setFrameShape(QFrame::NoFrame);
  area.setWidgetResizable(true);
  area.setWidget(label);
  text_shown_ = true;
}

// Whatever the theme, an alarm can be read and closed.
void frmMain::SupplyWhatTheSkinLacks() {
  if (!text_shown_) {
    auto* area = new QScrollArea(this);
    area->setAccessibleName("text");
    area->setGeometry(rect().adjusted(24, 24, -24, -64));
    ShowText(*area);
  }
  const auto buttons = TheLayout().Buttons();
  // By Tab, as in a dialog; the window itself takes the keyboard only when the user gives it.
  for (SkinButton* button : buttons) button->setFocusPolicy(Qt::TabFocus);
  const auto closes = [](const SkinButton* button) { return platform::EqualsIgnoringCase(button->Command(), u"QUIT"); };
  if (const auto found = std::ranges::find_if(buttons, closes); found != buttons.end()) {
    dismiss_ = *found;
  } else {
    auto* close = new QPushButton("Close", this);
    close->setAccessibleName("QUIT");
    close->setGeometry(width() - 120, height() - 56, 96, 32);
    connect(close, &QPushButton::clicked, this, &frmMain::QuitProgram);
    dismiss_ = close;
  }
  dismiss_->setFocus();
}

void frmMain::keyPressEvent(QKeyEvent* event) {
  const bool dismisses =
      event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!dismisses || !dismiss_) return MainWindow::keyPressEvent(event);
  dismiss_->click();
}

}  // namespace alarms
