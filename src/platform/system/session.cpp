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

bool ActivateSaverOnBus() {
  auto call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                             "org.freedesktop.ScreenSaver", "SetActive");
  call << true;
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kSaverTimeout);
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0, true).toBool();
}

bool ActivateSaverByTool() {
  QProcess tool;
  tool.start("xdg-screensaver", {"activate"});
  return tool.waitForFinished(kSaverTimeout) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

}  // namespace

Result<void> ExitSystem(ExitMode mode) {
  if (mode == ExitMode::LogOff)
    return CallLoginManager("TerminateSession", qEnvironmentVariable("XDG_SESSION_ID", "auto"));
  return CallLoginManager(mode == ExitMode::Restart ? "Reboot" : "PowerOff", true);
}

Result<void> ActivateScreenSaver() {
  if (ActivateSaverOnBus() || ActivateSaverByTool()) return {};
  const auto x11 = TRY(X11Connection::Open());
  xcb_force_screen_saver(x11->Xcb(), XCB_SCREEN_SAVER_ACTIVE);
  x11->Sync();
  return {};
}

}  // namespace platform
