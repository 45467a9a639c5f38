#include "shell/run_history.h"

#include "platform/base/log.h"

namespace shell {

using namespace platform;

namespace {

constexpr auto kRunMRU = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU)";
constexpr QLatin1String kSuffix("\\1");

}  // namespace

RunHistory::RunHistory(Registry& registry) : registry_(registry) {
  if (registry_.RegOpenKeyRead(HKEY_CURRENT_USER, kRunMRU)) return;
  WarnOnFailure(registry_.SaveRegValues(HKEY_CURRENT_USER, kRunMRU, {{"MRUList", "abcdefghijklmnopqrstuvwxyz"}}));
}

QStringList RunHistory::LoadRunHistory() const {
  QStringList commands;
  for (const QChar letter : Read("MRUList")) {
    QString command = Read(letter);
    if (command.endsWith(kSuffix)) command.chop(kSuffix.size());
    if (!command.isEmpty()) commands.append(command);
  }
  return commands;
}

Result<void> RunHistory::Record(const QString& command) {
  if (LoadRunHistory().contains(command)) return {};
  const QString order = RunMRUOrder();
  const QString oldest = order.back();
  return registry_.SaveRegValues(HKEY_CURRENT_USER, kRunMRU,
                                 {{oldest, command + kSuffix}, {"MRUList", oldest + order.chopped(1)}});
}

QString RunHistory::Read(const QString& name) const { return registry_.GetRegString(kRunMRU, name, HKEY_CURRENT_USER); }

QString RunHistory::RunMRUOrder() const {
  const QString order = Read("MRUList");
  return order.isEmpty() ? "a" : order;
}

}  // namespace shell
