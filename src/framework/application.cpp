#include "framework/application.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "framework/flat_style.h"
#include "framework/look.h"
#include "framework/messages.h"
#include "platform/audio/sound_player.h"
#include "platform/desktop/dialog_window.h"
#include "platform/desktop/window_list.h"

namespace framework {
namespace {

// Shaped windows, placement and the work area need X11, also where the toolkit would choose Wayland.
int& PreferX11(int& argc) {
  if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  return argc;
}

QPixmap SuiteIcon() {
  constexpr QColor kAccent(76, 194, 176);
  QPixmap icon(48, 48);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kAccent, 5));
  painter.drawEllipse(QPoint(24, 24), 19, 19);
  painter.setBrush(kAccent);
  painter.drawEllipse(QPoint(24, 24), 4, 4);
  return icon;
}

// When a message box closes, the window manager gives the keyboard back to the window that it belongs to. A box that
// closes its dialog as it closes itself, though, can leave the window manager focusing the dialog just as it goes, and
// then no window has the keyboard until the user clicks one. So a box that closes while the user works in the program
// hands the keyboard to the nearest window below it that is still shown, unless another has taken it; and if that one
// closes at once too, to the next.
class KeyboardReturn : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress: last_input_.start(); break;
      case QEvent::Hide:
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
          ReturnBelow(*box);
        } else if (watched == below_) {
          ReturnBelow(*below_);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  void ReturnBelow(const QWidget& closed) {
    constexpr qint64 kWorkingMs = 1000;  // since the last click or key in the program
    if (!closed.parentWidget() || !last_input_.isValid() || last_input_.elapsed() > kWorkingMs) return;
    below_ = closed.parentWidget()->window();
    QMetaObject::invokeMethod(
        this,
        [this] {
          QWidget* window = below_;
          while (window && !window->isVisible())
            window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
          const QWidget* active = QApplication::activeWindow();
          if (window && (!active || !active->isVisible())) window->activateWindow();
        },
        Qt::QueuedConnection);
  }

  QElapsedTimer last_input_;
  QPointer<QWidget> below_;
};

// Every dialog stays with its window, the plain boxes and file dialogs included. The show event comes after the native
// window is made and before it is mapped.
//
// A dialog whose place the program left to the toolkit stands centred on its window. The toolkit would guess at a frame
// that the suite's frameless windows do not have, which window managers then count in different ways; the place given
// here is the client area's, which they all keep as it is. A message box takes its size only in its own show event, so
// a dialog placed here is placed again when its size changes before it is mapped.
class DialogWindows : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool shown = event->type() == QEvent::Show;
    if ((!shown && event->type() != QEvent::Resize) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget->windowType() != Qt::Dialog) return false;
    if (shown) platform::KeepWithItsWindow(*widget);
    const bool placing = shown ? !widget->testAttribute(Qt::WA_Moved)
                               : widget->property(kCentred).toBool() && !widget->testAttribute(Qt::WA_Mapped);
    if (placing) {
      widget->setProperty(kCentred, true);
      widget->setGeometry(Application::DialogPlace(widget->parentWidget(), widget->size()));
    }
    return false;
  }

 private:
  static constexpr const char* kCentred = "daverize-centred";
};

class WindowOutputs : public DesktopOutputs {
 public:
  void PlaySound(const platform::Path& file, bool overlapping) override {
    overlapping ? sounds_.PlayOverlapping(file) : sounds_.PlayAlone(file);
  }
  void StopSounds() override { sounds_.StopAll(); }
  Result<void> ToggleShowingDesktop() override { return platform::WindowList().ToggleShowingDesktop(); }

 private:
  platform::SoundPlayer sounds_;
};

}  // namespace

SuiteOptions WithWindow(SuiteOptions options) {
  options.desktop = std::make_shared<WindowOutputs>();
  return options;
}

Application::Application(int& argc, char** argv) : ScaleLimit(QSize(1024, 768)), QApplication(PreferX11(argc), argv) {
  Restore();
  setQuitOnLastWindowClosed(false);
  // A blinking caret would wake an idle program twice a second.
  setCursorFlashTime(0);
  setWindowIcon(SuiteIcon());
  setStyle(new FlatStyle);
  // For what no skin describes: message boxes, prompts, menus and file dialogs.
  QPalette colours = PaletteOf(QColor(15, 17, 21), QColor(228, 231, 236));
  colours.setColor(QPalette::Window, QColor(28, 32, 39));
  setPalette(colours);
  setPalette(PaletteOf(QColor(34, 39, 47), colours.color(QPalette::Text)), "QMenu");
  setFont(QFont("Inter", 10));
  installEventFilter(new KeyboardReturn(this));
  installEventFilter(new DialogWindows(this));
}

bool GoesOnAfterTheCopy(const Suite& suite) {
  if (!suite.CopyFailure()) return true;
  const bool lacking = suite.LacksItsTheme();
  const QString what =
      lacking ? "The suite's theme and documents could not all be copied, and this program cannot start without them."
              : "The theme and documents of this version could not all be copied: the files not copied yet stay as "
                "they were.";
  const QString text =
      suite.CopyFailure()->message + "\n\n" + what + " Once that is put right, the next start finishes the copy.";
  ShowMessage(nullptr, text, lacking ? QMessageBox::Critical : QMessageBox::Warning);
  return !lacking;
}

QString Application::CommandLine() { return arguments().mid(1).join(' '); }

QRect Application::Screen() { return primaryScreen()->geometry(); }

QRect Application::DialogPlace(const QWidget* parent, QSize size) {
  const QWidget* window = parent && parent->window()->isVisible() ? parent->window() : nullptr;
  const QScreen* screen = window && window->screen() ? window->screen() : primaryScreen();
  QRect place({}, size);
  place.moveCenter(window ? window->geometry().center() : screen->geometry().center());
  // The box of a window that is a strip, such as the bar, stays on the screen beside it.
  const QRect room = screen->availableGeometry();
  const auto within = [](int start, int length, int first, int room_length) {
    return std::clamp(start, first, first + std::max(0, room_length - length));
  };
  place.moveTo(within(place.x(), size.width(), room.x(), room.width()),
               within(place.y(), size.height(), room.y(), room.height()));
  return place;
}

}  // namespace framework
