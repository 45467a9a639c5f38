#include "platform/system/session.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

#include "platform/x11/connection.h"

namespace platform {
namespace {

constexpr int kAuthorisationTimeout = 120'000;
constexpr int kSaverTimeout = 5'000;

Result<void> CallLoginManager(const QString& method, const QVariant& argument) {
  auto call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                             "org.freedesktop.login1.Manager", method);
  call << argument;
  call.setInteractiveAuthorizationAllowed(true);
  const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, kAuthorisationTimeout);
  if (reply.type() != QDBusMessage::ReplyMessage) return Error{reply.errorMessage()};
  return {};
}

bool LockOnBus() {
  auto call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                             "org.freedesktop.ScreenSaver", "Lock");
  return QDBusConnection::sessionBus().call(call, QDBus::Block, kSaverTimeout).type() == QDBusMessage::ReplyMessage;
}

// The tool knows the lockers that have no such bus name; where it finds none, it fails.
bool LockByTool() {
  QProcess tool;
  tool.start("xdg-screensaver", {"lock"});
  return tool.waitForFinished(kSaverTimeout) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

}  // namespace

Result<void> ExitSystem(ExitMode mode) {
  if (mode == ExitMode::LogOff)
    return CallLoginManager("TerminateSession", qEnvironmentVariable("XDG_SESSION_ID", "auto"));
  return CallLoginManager(mode == ExitMode::Restart ? "Reboot" : "PowerOff", true);
}

Result<void> LockScreen() {
  if (LockOnBus() || LockByTool()) return {};
  const auto x11 = TRY(X11Connection::Open());
  xcb_force_screen_saver(x11->Xcb(), XCB_SCREEN_SAVER_ACTIVE);
  x11->Sync();
  return Error{
      "No screen locker is running, so the screen was only blanked. Install one, such as xscreensaver, and "
      "start it with the session."};
}

}  // namespace platform
