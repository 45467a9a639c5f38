#include "framework/command_trust.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>

#include "framework/skin_fields.h"
#include "platform/files/file_io.h"
#include "platform/launch/command_line.h"

namespace framework {
namespace {

constexpr auto kTrusted = "Trusted commands";

// Every word of every program's command tables, and of its screens and dialogs. A word that only one window knows is
// still a word in every other: a theme that puts it on a button there must not reach a program of that name.
const QSet<QString>& SuiteWords() {
  static const QSet<QString> kWords = [] {
    const char* groups[] = {
        "ABOUT CANCEL LOCK LOGOFF MINIMIZE QUIT REBOOT SHUTDOWN OK",  // launcher, and every window and dialog
        "EXECUTE FIND MAIN QUICK START TASK",                         // bar
        // organiser
        "AGENDA CALENDAR TODO NOTES LOGBOOK ADDRESS EMAIL",
        "ADDRESSADD ADDRESSCANCEL ADDRESSDELETE ADDRESSEXPORT ADDRESSIMPORT ADDRESSSAVE",
        "AGENDAADD AGENDACANCEL AGENDADELETE AGENDAPAST AGENDAPRESENT AGENDAPRINTITEM AGENDAPRINTLIST AGENDASAVE",
        "LOGADD LOGCANCEL LOGDELETE LOGSAVE LOGSEARCH LOGSHOWALL MONTHALL MONTHPRINT",
        "NOTEADD NOTECANCEL NOTEDELETE NOTESAVE TODOADD TODOCANCEL TODODELETE TODODONE TODOSAVE",
        // mail
        "EMAILACCOUNTDEFAULT EMAILACCOUNTDELETE EMAILACCOUNTNEW EMAILACCOUNTS EMAILBCC EMAILCC EMAILCONFIG",
        "EMAILCONFIGDELETE EMAILCONFIGNEW EMAILCONFIGRENAME EMAILDELETE EMAILFORWARD EMAILMOVE EMAILNEW EMAILPRINT",
        "EMAILREPLY EMAILSENDRECEIVE EMAILSOURCE EMAILTO",
        // file manager
        "CARGOCLEAR CARGOEMPTY DESKTOP DIRUP FAVORITES FILECOPY FILEMOVE FILESHORTCUT HISTORY MAKEDIR PROGRAMS",
        // item database
        "CLEAR EXPORT IMPORT ITEMEDIT ITEMNEW MUSICNEXT MUSICPLAY MUSICPREV NEXT PREV SEARCH SEARCHCURRENT",
        "ADD ADDDIR CLOSE HOME LINKS PRINT RELOAD STOP SUPPORT",  // browser
        "INDEX",                                                  // viewer
        // settings
        "CHANGECOMMAND CHANGEDEFAULT CHANGESECURITY CHANGESOUNDCLICK CHANGESOUNDOVER CHANGETHEME CHANGEVOCARA PASSWORD",
    };
    QSet<QString> words;
    for (const char* group : groups) {
      for (const QString& word : QString(group).split(' ')) words.insert(word);
    }
    // The calendar's months, the agenda's spinners and the system window's applets.
    for (const char* month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
      words.insert(QString("MONTH") + month);
    for (const char* spinner : {"MODEDAY", "MODEMONTH", "MODEYEAR", "STARTHOUR", "STARTMIN", "ENDHOUR", "ENDMIN"}) {
      for (const char* way : {"UP", "DOWN"}) words.insert(QString(spinner) + way);
    }
    for (int applet = 1; applet <= 20; ++applet) words.insert(QString("CP%1").arg(applet, 2, 10, QChar('0')));
    return words;
  }();
  return kWords;
}

// What the store keeps the user's word under: keys of the store cannot hold every character that a command can, and a
// command is trusted together with what it runs or leads to.
QString KeyOf(const CommandTarget& command) {
  QByteArray whole = command.command.toUtf8();
  if (command.target) {
    whole += '\0' + command.target->exact.toUtf8();
    if (command.target->kind != platform::Target::Kind::LeadsOn)
      whole += '\0' + QByteArray::number(static_cast<int>(command.target->kind));
  }
  return QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Sha256).toHex());
}

bool IsButtonOf(const QString& entry, const QString& command) {
  const Fields fields(entry);
  return fields.Text(field::entry::kKind) == "B" && fields.Rest(field::button::kCommand) == command;
}

// A skin is a program's by its name: its `AppKey`, perhaps followed by a screen width. The launcher's is daverize.skn.
bool IsSkinOf(const Suite& suite, const platform::Path& skin) {
  static const QRegularExpression kWidth("[0-9]+$");
  const QString program = platform::PathText(skin.stem()).remove(kWidth);
  const QString key = suite.AppKey().isEmpty() ? QString("daverize") : suite.AppKey();
  return program.compare(key, Qt::CaseInsensitive) == 0;
}

// The package's own files, not the copy in the suite folder, which the user and anything the user runs can change. A
// package installed for the user alone, under ~/.local, puts its files in the very folder that holds the user's themes:
// then none of them is the package's. What a shipped entry or shortcut leads to, and a program found in the suite
// folder, are read from the suite folder's copy, so such a command is never shipped.
bool IsShipped(const Suite& suite, const CommandTarget& command) {
  if (suite.ShippedFolder().empty()) return false;
  if (command.target && command.target->kind != platform::Target::Kind::File) return false;
  std::error_code failed;
  if (std::filesystem::equivalent(suite.ShippedFolder(), suite.ProgramDir().Resolve(), failed)) return false;
  const platform::Path themes = platform::SuitePath(suite.ShippedFolder(), "Themes").Resolve();
  for (const auto& theme : platform::ListFolder(themes).ValueOr({})) {
    if (!theme.is_folder) continue;
    for (const auto& file : platform::ListFiles(theme.path, ".skn").ValueOr({})) {
      if (!IsSkinOf(suite, file.path)) continue;
      const auto skin = platform::IniFile(file.path).Read();
      for (const QString& section : skin->Sections()) {
        const QStringList entries = skin->NumberedValues(section);
        if (std::ranges::any_of(entries, [&](const QString& entry) { return IsButtonOf(entry, command.command); }))
          return true;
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

bool IsSuiteWord(const QString& command) {
  const auto parts = platform::SplitCommand(command);
  if (!parts) return false;
  const QString word = parts->file.toUpper();
  // The item database's categories: LOAD followed by the category's name.
  return SuiteWords().contains(word) || word.startsWith("LOAD");
}

CommandTarget TargetOf(const Suite& suite, const QString& command) {
  return {command, StaysInSuite(suite, command) ? std::nullopt : suite.Opener().TargetOf(command)};
}

bool IsTrustedCommand(const Suite& suite, const CommandTarget& command) {
  if (StaysInSuite(suite, command.command)) return true;
  const QString trusted = suite.Store().Read(kTrusted, KeyOf(command));
  return (!trusted.isEmpty() && trusted == command.command) || IsShipped(suite, command);
}

Result<void> TrustCommand(Suite& suite, const CommandTarget& command) {
  if (IsTrustedCommand(suite, command)) return {};
  return suite.Store().Write(kTrusted, KeyOf(command), command.command);
}

}  // namespace framework
