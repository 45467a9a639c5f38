#include "framework/command_trust.h"

#include <QCryptographicHash>

#include "framework/skin_fields.h"
#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"

namespace framework {
namespace {

constexpr auto kTrusted = "Trusted commands";

// Keys of the store cannot hold every character that a command can.
QString KeyOf(const QString& command) {
  return QString::fromLatin1(QCryptographicHash::hash(command.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool IsButtonOf(const QString& entry, const QString& command) {
  const Fields fields(entry);
  return fields.Text(field::entry::kKind) == "B" && fields.Rest(field::button::kCommand) == command;
}

// The package's own files, not the copy in the suite folder, which the user and anything the user runs can change. A
// package installed for the user alone, under ~/.local, puts its files in the very folder that holds the user's themes:
// then none of them is the package's.
bool IsShipped(const Suite& suite, const QString& command) {
  if (suite.ShippedFolder().empty()) return false;
  std::error_code failed;
  if (std::filesystem::equivalent(suite.ShippedFolder(), suite.ProgramDir().Resolve(), failed)) return false;
  const platform::Path themes = platform::SuitePath(suite.ShippedFolder(), "Themes").Resolve();
  for (const auto& theme : platform::ListFolder(themes).ValueOr({})) {
    if (!theme.is_folder) continue;
    for (const auto& file : platform::ListFiles(theme.path, ".skn").ValueOr({})) {
      const auto skin = platform::IniFile(file.path).Read();
      for (const QString& section : skin->Sections()) {
        const QStringList entries = skin->NumberedValues(section);
        if (std::ranges::any_of(entries, [&](const QString& entry) { return IsButtonOf(entry, command); })) return true;
      }
    }
  }
  return false;
}

}  // namespace

bool StaysInSuite(const Suite& suite, const QString& command) {
  const auto parts = platform::SplitCommand(command);
  return parts && platform::SplitParameters(parts->parameters).isEmpty() && suite.Opener().SuiteProgram(parts->file);
}

bool IsTrustedCommand(const Suite& suite, const QString& command) {
  if (StaysInSuite(suite, command)) return true;
  const QString trusted = suite.Store().Read(kTrusted, KeyOf(command));
  return (!trusted.isEmpty() && trusted == command) || IsShipped(suite, command);
}

Result<void> TrustCommand(Suite& suite, const QString& command) {
  if (IsTrustedCommand(suite, command)) return {};
  return suite.Store().Write(kTrusted, KeyOf(command), command);
}

}  // namespace framework
