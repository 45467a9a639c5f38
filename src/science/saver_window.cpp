#include "science/saver_window.h"

#include <QRandomGenerator>
#include <QWindow>

#include "framework/application.h"
#include "framework/pause.h"
#include "platform/base/log.h"

namespace science {

using namespace framework;
using namespace std::chrono_literals;

namespace {

int RandomBelow(qsizetype count) { return QRandomGenerator::global()->bounded(static_cast<int>(count)); }

// It takes no input, but keeps the colours that the skin gave it.
void Disable(QWidget& control) {
  QPalette palette = control.palette();
  for (const auto role : {QPalette::WindowText, QPalette::Text}) palette.setColor(role, palette.color(role));
  control.setPalette(palette);
  control.setEnabled(false);
}

}  // namespace

// It may run beside the database's own window.
SaverWindow::SaverWindow(Suite& suite)
    : ItemScreen(suite, {.section = "SCREENSAVER", .single_instance = false, .requests = RequestWatch::Kinds::None}) {
  tmrSaver_.setSingleShot(true);
  tmrSaver_.callOnTimeout([this] {
    ShowSomeItem();
    tmrSaver_.start(1000ms + 1ms * RandomBelow(3000));
  });
}

void SaverWindow::PlaceWindow() {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setGeometry(Application::Screen());
  setWindowState(Qt::WindowFullScreen);
  setCursor(Qt::BlankCursor);
  qApp->installEventFilter(this);
}

void SaverWindow::AfterLayout() {
  ItemScreen::AfterLayout();
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) Disable(*control);
  if (!Categories().isEmpty()) tmrSaver_.start(1ms);
}

bool SaverWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // Only a window that is on the screen can take the keyboard.
    case QEvent::Expose:
    case QEvent::FocusIn:
      if (watched == windowHandle() && windowHandle()->isExposed()) grabKeyboard();
      return false;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress: pressed_ = true; return true;
    // Letting go of the key that started the saver does not count.
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
      if (pressed_) QuitProgram();
      return true;
    default: return false;
  }
}

void SaverWindow::ShowSomeItem() {
  const int category = RandomBelow(Categories().size());
  CategoryButton(category).SetRestingPicture("a");
  if (!Pause(750ms)) return;
  platform::WarnOnFailure(ListCategory(Categories()[category]));
  CategoryButton(category).SetRestingPicture("");
  txtSearch_.setText(Categories()[category]);
  if (Closing()) return;
  // An empty category shows its name alone, not the item of another.
  if (lstBox_.Count() == 0) return ClearItem();

  lstBox_.Select(RandomBelow(lstBox_.Count()));
  ShowSelectedItem();
  Player().WaitForSounds();
  for (size_t shown = 1; shown < CurrentItem().media.size() && Pause(2000ms); ++shown) ShowItemMedia(1);
}

}  // namespace science
