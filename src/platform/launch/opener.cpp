#include "platform/launch/opener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include "platform/base/descriptor.h"
#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/files/ini_file.h"
#include "platform/launch/command_line.h"
#include "platform/launch/desktop_entry.h"
#include "platform/launch/shell_link.h"
#include "platform/settings/folders.h"

namespace platform {
namespace {

Error NotFound(const QString& name) { return Error::FromCode(name, ENOENT); }

Arguments ArgumentsOf(const QString& parameters) {
  Arguments arguments;
  for (const QString& argument : SplitParameters(parameters)) arguments.push_back(argument.toStdString());
  return arguments;
}

bool IsAddress(const QString& text) {
  static const QRegularExpression kScheme("^[A-Za-z][A-Za-z0-9+.-]+:");
  return kScheme.match(text).hasMatch();
}

enum class Kind { Other, Binary, Script };

// By the first bytes alone, whatever the mode: a tool that tells a type by them takes such a file for a program.
Kind ContentKind(const Path& path) {
  if (IsFolder(path)) return Kind::Other;
  const QByteArray start = ReadFileStart(path, 4).ValueOr({});
  if (start == "\177ELF") return Kind::Binary;
  return start.startsWith("#!") ? Kind::Script : Kind::Other;
}

// The execute bit alone says little: on FAT and network volumes every file has it.
Kind KindOf(const Path& path) { return access(path.c_str(), X_OK) == 0 ? ContentKind(path) : Kind::Other; }

// Programs here have names of no known type, or of a script's type; a picture's name never names one.
bool NamedAsProgram(const Path& path) {
  const QMimeType type = TypeByName(path);
  return !type.isValid() || type.isDefault() || type.inherits("application/x-executable");
}

Kind ProgramKind(const Path& path) { return NamedAsProgram(path) ? KindOf(path) : Kind::Other; }

// By their own names, as the guide gives them, in any letter case, and never by a path: a file of that name elsewhere,
// in the suite folder as anywhere, is someone else's.
std::optional<QString> SuiteProgramName(const QString& file) {
  QString name = file.toLower();
  if (name.contains('/') || name.contains('\\')) return std::nullopt;
  if (name.endsWith(".exe")) {
    name.chop(4);
    if (name != "daverize") name = "daverize-" + name;
  } else if (name != "daverize" && !name.startsWith("daverize-")) {
    return std::nullopt;
  }
  return name;
}

// As the user is to read it in a refusal: a look-alike of a picture's name is seen for what it is.
QString Quoted(const Path& path) { return '"' + Unmistakable(PathText(path)) + '"'; }

QString ExtensionOf(const Path& path) { return PathText(path.extension()).toLower(); }

// The folder that holds the file, not the one that a link in its place leads to, is where the user put it.
bool LiesIn(const Path& path, const std::vector<Path>& folders) {
  std::error_code failed;
  const Path holder = std::filesystem::weakly_canonical(std::filesystem::absolute(path).parent_path(), failed);
  return !failed && std::ranges::any_of(folders, [&](const Path& folder) {
    std::error_code missing;
    const Path real = std::filesystem::weakly_canonical(folder, missing);
    return !missing && !real.empty() && std::ranges::mismatch(real, holder).in1 == real.end();
  });
}

// A program of the suite folder is a script or a small tool: more than this tells little that the size and the time of
// the last change do not, and a click waits for it.
constexpr qint64 kDigestedBytes = qint64{16} << 20;

// A file's identity, as long as it holds the same bytes: what a write or a replacement changes. A time of the last
// change that no user can set back is part of it.
QString IdentityOf(const struct stat& status) {
  return QString("%1 %2 %3 %4.%5 %6.%7")
      .arg(status.st_dev)
      .arg(status.st_ino)
      .arg(status.st_size)
      .arg(status.st_mtim.tv_sec)
      .arg(status.st_mtim.tv_nsec)
      .arg(status.st_ctim.tv_sec)
      .arg(status.st_ctim.tv_nsec);
}

// Some volumes keep times to the second or two: a write within that time of the last change could leave the identity
// as it was. One that has stood longer than that is told apart from any write that follows.
constexpr qint64 kSettledSeconds = 3;

// Where the command starts a program: in a folder of its full path, by the path at which the program was found.
Start Started(const Path& program, Arguments arguments, const Path& folder) {
  std::error_code ignored;
  return {std::filesystem::absolute(program, ignored), std::move(arguments),
          std::filesystem::absolute(folder, ignored)};
}

}  // namespace

// What the file holds: its SHA-256, where it reads whole within the bound. Else what could be read of it, with its
// identity, so that a file replaced or written since is told apart even where it cannot be read. A file that reads
// whole is hashed only where its identity is not the one known with its stamp.
QString Opener::ContentStamp(const Path& path) const {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (file ? fstat(file.Number(), &status) != 0 : lstat(path.c_str(), &status) != 0) return {};
  const QString identity = IdentityOf(status) + '|';
  const bool known = file && S_ISREG(status.st_mode) && known_.recall && known_.remember;
  if (known) {
    if (const QString kept = known_.recall(PathText(path)); kept.startsWith(identity)) return kept.mid(identity.size());
  }
  QCryptographicHash digest(QCryptographicHash::Sha256);
  bool whole = false;
  if (file && S_ISREG(status.st_mode)) {
    char buffer[1 << 16];
    for (qint64 read_bytes = 0; read_bytes < kDigestedBytes;) {
      const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), buffer, sizeof buffer));
      if (count <= 0) {
        whole = count == 0;
        break;
      }
      digest.addData(QByteArrayView(buffer, count));
      read_bytes += count;
    }
  }
  const QString stamp = QString::fromLatin1(digest.result().toHex());
  if (!whole) return stamp + ' ' + identity.chopped(1);
  // What was written while it was read, or shortly before, is read again the next time.
  struct stat after {};
  const bool settled = known_.clock().toSecsSinceEpoch() - status.st_ctim.tv_sec > kSettledSeconds;
  if (known && settled && fstat(file.Number(), &after) == 0 && IdentityOf(after) + '|' == identity)
    known_.remember(PathText(path), identity + stamp);
  return stamp;
}

Result<void> Opener::OpenCommand(const QString& command) const {
  const auto parts = SplitCommand(command);
  return parts ? Open(parts->file, parts->parameters) : NotFound(command);
}

Result<void> Opener::Open(const QString& file, const QString& parameters) const {
  if (const auto path = Locate(file)) return OpenPath(*path, ArgumentsOf(parameters));
  return OpenAddress(file.startsWith("www.", Qt::CaseInsensitive) ? "http://" + file : file);
}

Result<void> Opener::OpenPath(const Path& path, const Arguments& arguments, const Path& working_folder) const {
  if (!FileExists(path)) return PathError(path);
  if (IsFolder(path)) return HandToDesktop(std::filesystem::absolute(path));
  if (ProgramKind(path) != Kind::Other)
    return StartProgram(Started(path, arguments, working_folder.empty() ? suite_folder_ : working_folder));
  const QString extension = ExtensionOf(path);
  if (extension == ".desktop") return OpenDesktopEntry(path, arguments);
  if (extension == ".lnk") return OpenShortcut(path, arguments, working_folder);
  if (extension == ".url")
    return OpenAddress(IniFile(path).ReadIniValue("InternetShortcut", "URL").value_or(QString()));
  if (extension == ".scf") return RunCommandFile(path);
  return OpenDocument(std::filesystem::absolute(path), TypeByName(path));
}

Result<void> Opener::OpenLink(const QString& address) const { return OpenAddress(address); }

Result<void> Opener::StartProgram(const Start& start) const {
  return StartDetached(start.program, start.arguments, start.folder);
}

Result<void> Opener::OpenFound(const Path& path, const Path& working_folder, const Caution& caution) const {
  const auto doubt = LiesIn(path, caution.launcher_folders) ? std::nullopt : DoubtOf(path, working_folder);
  switch (doubt ? caution.ask(*doubt) : Answer::Run) {
    case Answer::Run: return doubt && doubt->start ? StartProgram(*doubt->start) : OpenPath(path, {}, working_folder);
    case Answer::ShowAsText: return doubt->readable ? ShowAsText(path) : Result<void>();
    case Answer::Cancel: break;
  }
  return {};
}

// As OpenPath would start it. An entry whose program is not found is asked about as it is written, and fails as it
// would.
std::optional<Doubt> Opener::DoubtOf(const Path& path, const Path& working_folder) const {
  if (!FileExists(path) || IsFolder(path)) return std::nullopt;
  const Kind kind = ProgramKind(path);
  const Path folder = working_folder.empty() ? suite_folder_ : working_folder;
  if (kind != Kind::Other) return Doubt{path, {path}, kind == Kind::Script, Started(path, {}, folder)};
  const auto entry_start = [this](const Path& file, const Arguments& documents) -> std::optional<Start> {
    const auto entry = DesktopEntry::Load(file);
    const auto start = entry ? StartOfEntry(*entry, file, documents) : Result<Start>(entry.Failure());
    return start ? std::optional(*start) : std::nullopt;
  };
  if (ExtensionOf(path) == ".desktop") {
    const auto entry = DesktopEntry::Load(path);
    // A link opens an address, and a command that cannot be started is refused without a question.
    if (!entry || entry->Text("Type") == "Link") return std::nullopt;
    const auto command = entry->CommandLine();
    if (!command || command->empty()) return std::nullopt;
    return Doubt{path, *command, true, entry_start(path, {})};
  }
  if (ExtensionOf(path) != ".lnk") return std::nullopt;
  const auto link = ResolveShortcut(path);
  if (!link || !FileExists(link->target)) return std::nullopt;
  const bool to_entry = ExtensionOf(link->target) == ".desktop";
  if (!to_entry && ProgramKind(link->target) == Kind::Other) return std::nullopt;
  Arguments arguments = ArgumentsOf(link->arguments);
  Arguments command = arguments;
  command.insert(command.begin(), link->target);
  if (to_entry) return Doubt{path, command, false, entry_start(link->target, arguments)};
  const Path link_folder = link->working_folder.empty() ? folder : link->working_folder;
  return Doubt{path, command, false, Started(link->target, std::move(arguments), link_folder)};
}

std::optional<Target> Opener::TargetOf(const QString& command) const {
  const auto parts = SplitCommand(command);
  const auto path = parts ? Locate(parts->file) : std::nullopt;
  if (!path) return std::nullopt;
  Arguments arguments = ArgumentsOf(parts->parameters);
  if (auto further = TargetOfPath(*path, arguments, {})) return further;
  if (FileExists(*path) && !IsFolder(*path) && ProgramKind(*path) != Kind::Other)
    return ProgramTarget(Started(*path, std::move(arguments), suite_folder_));
  return FileTarget(*path);
}

std::optional<Target> Opener::ProgramTargetOf(const QString& command) const {
  const auto parts = SplitCommand(command);
  const auto path = parts ? Locate(parts->file) : std::nullopt;
  return path ? std::optional(ProgramTarget(Started(*path, ArgumentsOf(parts->parameters), suite_folder_)))
              : std::nullopt;
}

// A link counts as the file that it leads to, as it leads now; one that lies in the suite folder, or leads into it, is
// the suite folder's. A document opens in its application whatever it holds, and a folder is only shown: what they
// hold runs nothing. A file that `runs` as a program counts by what it holds there whatever its name says.
Target Opener::FileTarget(const Path& path, bool runs) const {
  std::error_code failed;
  const Path real = std::filesystem::canonical(path, failed);
  if (failed) return {{}, "nothing: " + Error::FromCode(PathText(path), failed.value()).message, Target::Kind::File};
  const QString shown = Unmistakable(PathText(real));
  const bool in_suite_folder = LiesIn(path, {suite_folder_}) || LiesIn(real, {suite_folder_});
  if (!in_suite_folder || IsFolder(real) || !(runs || NamedAsProgram(path)))
    return {PathText(real), shown, Target::Kind::File};
  return {PathText(real) + QChar(0) + ContentStamp(real), shown, Target::Kind::SuiteFile};
}

// A program counts with each file that an argument names in its folder, which an interpreter would run as its script,
// and with that folder. Words may hold blanks: a NUL ends each. What the program itself reads later is its own.
Target Opener::ProgramTarget(const Start& start, const std::optional<QString>& line) const {
  const Target program = FileTarget(start.program, true);
  QString exact = program.exact + QChar(0);
  QStringList shown = {"Program: " + program.shown};
  bool by_content = program.kind == Target::Kind::SuiteFile;
  for (const std::string& argument : start.arguments) {
    exact += QString::fromStdString(argument) + QChar(0);
    const Path named = start.folder / argument;
    if (argument.empty() || !FileExists(named)) continue;
    const Target file = FileTarget(named, true);
    exact += file.exact + QChar(0);
    shown.append("File: " + file.shown);
    by_content = by_content || file.kind == Target::Kind::SuiteFile;
  }
  exact += PathText(start.folder);
  shown.append("Folder: " + Unmistakable(PathText(start.folder)));
  if (line) shown.prepend(*line + '\n');
  const Target::Kind kind = line ? Target::Kind::LeadsOn : by_content ? Target::Kind::SuiteFile : Target::Kind::File;
  return {exact, shown.join('\n'), kind, start};
}

// As OpenDesktopEntry finds the program that a command line starts. A name of the suite's programs is the suite's
// own, never a file of that name on PATH.
std::optional<Path> Opener::ProgramOfLine(const Arguments& line) const {
  if (line.empty()) return std::nullopt;
  const QString name = QString::fromStdString(line.front());
  if (NamesSuiteProgram(name)) return SuiteProgram(name);
  if (auto program = FindProgram(line.front())) return program;
  return Locate(name);
}

Result<Start> Opener::StartOfEntry(const DesktopEntry& entry, const Path& path, const Arguments& documents) const {
  const Arguments line = TRY(entry.CommandLine(documents));
  if (line.empty()) return Error{PathText(path) + " names no program"};
  const auto program = ProgramOfLine(line);
  if (!program) return NotFound(QString::fromStdString(line.front()));
  const Path folder = PathFromText(entry.Text("Path"));
  return Started(*program, {line.begin() + 1, line.end()}, folder.empty() ? HomeFolder() : folder);
}

// As OpenPath goes: a shortcut to an entry leads to the entry's command.
std::optional<Target> Opener::TargetOfPath(const Path& path, const Arguments& arguments,
                                           const Path& working_folder) const {
  if (!FileExists(path) || IsFolder(path) || ProgramKind(path) != Kind::Other) return std::nullopt;
  // Words may hold blanks: a NUL ends each. The program that the line starts counts as a file of its own.
  const auto line = [this](const Arguments& command) {
    QString exact;
    for (const std::string& word : command) exact += QString::fromStdString(word) + QChar(0);
    if (const auto program = ProgramOfLine(command)) exact += FileTarget(*program).exact;
    return Target{exact, ShownCommand(command)};
  };
  const auto text = [](const QString& exact) { return Target{exact, Unmistakable(exact)}; };
  // What cannot be read now opens nothing now, and is told apart from what it may come to hold.
  const auto unreadable = [](const Error& failed) { return Target{{}, "nothing: " + failed.message}; };
  const QString extension = ExtensionOf(path);
  if (extension == ".desktop") {
    const auto entry = DesktopEntry::Load(path);
    if (!entry) return unreadable(entry.Failure());
    if (entry->Text("Type") == "Link") return text(entry->Text("URL"));
    const auto command = entry->CommandLine(arguments);
    if (!command) return unreadable(command.Failure());
    const auto start = StartOfEntry(*entry, path, arguments);
    return start ? ProgramTarget(*start, ShownCommand(*command)) : line(*command);
  }
  if (extension == ".lnk") {
    const auto link = ResolveShortcut(path);
    if (!link) return unreadable(link.Failure());
    Arguments all = ArgumentsOf(link->arguments);
    all.insert(all.end(), arguments.begin(), arguments.end());
    const Path folder = link->working_folder.empty() ? working_folder : link->working_folder;
    if (auto further = TargetOfPath(link->target, all, folder)) return further;
    Arguments shown = all;
    shown.insert(shown.begin(), link->target);
    if (FileExists(link->target) && !IsFolder(link->target) && ProgramKind(link->target) != Kind::Other)
      return ProgramTarget(Started(link->target, std::move(all), folder.empty() ? suite_folder_ : folder),
                           ShownCommand(shown));
    return line(shown);
  }
  if (extension == ".url") return text(IniFile(path).ReadIniValue("InternetShortcut", "URL").value_or(QString()));
  if (extension == ".scf") return text(IniFile(path).ReadIniValue("Taskbar", "Command").value_or(QString()));
  return std::nullopt;
}

Result<void> Opener::StartCommandLine(const QString& command) const {
  const auto parts = SplitCommand(command);
  const auto program = parts ? Locate(parts->file) : std::nullopt;
  return program ? StartProgram(Started(*program, ArgumentsOf(parts->parameters), suite_folder_)) : NotFound(command);
}

Result<void> Opener::RunCommandFile(const Path& path) const {
  const QString command = IniFile(path).ReadIniValue("Taskbar", "Command").value_or(QString());
  if (!EqualsIgnoringCase(command, u"ToggleDesktop"))
    return Error{Quoted(path) + " is not run: it holds no known command", kRefused};
  if (!toggle_showing_desktop_) return Error{PathText(path) + ": there is no desktop to show"};
  return toggle_showing_desktop_();
}

std::optional<Path> Opener::Locate(const QString& file) const {
  if (file.isEmpty()) return std::nullopt;
  // A name of the suite's programs is none of a file in the suite folder or on the path.
  if (SuiteProgramName(file)) return SuiteProgram(file);
  const Path exact = PathFromText(file);
  if (exact.is_absolute() && FileExists(exact)) return exact;

  const SuitePath written = SuitePath::IsFullPath(file) ? SuitePath::FromText(file) : SuitePath(suite_folder_, file);
  if (Path path = written.Resolve(); !IsAddress(file) && FileExists(path)) return path;
  return exact.has_parent_path() ? std::nullopt : FindProgram(exact);
}

bool Opener::NamesSuiteProgram(const QString& file) { return SuiteProgramName(file).has_value(); }

std::optional<Path> Opener::SuiteProgram(const QString& file) const {
  const auto name = SuiteProgramName(file);
  if (!name) return std::nullopt;
  Path own = binary_folder_ / PathFromText(*name);
  return FileExists(own) ? std::optional(own) : std::nullopt;
}

Result<void> Opener::OpenShortcut(const Path& path, const Arguments& arguments, const Path& working_folder) const {
  const ShellLink link = TRY(ResolveShortcut(path));
  Arguments all = ArgumentsOf(link.arguments);
  all.insert(all.end(), arguments.begin(), arguments.end());
  return OpenPath(link.target, all, link.working_folder.empty() ? working_folder : link.working_folder);
}

Result<void> Opener::OpenDocument(const Path& path, const QMimeType& type) const {
  if (const auto application = associations_.ApplicationFor(type)) {
    TRY(OpenDesktopEntry(*application, {path}));
  } else if (ContentKind(path) != Kind::Other) {
    // A tool that tells a type by the first bytes would take it for the program that it also is.
    const QString reason = type.isValid() && !type.isDefault() ? "no application is set to open " + type.name()
                                                               : "its name is of no type that an application opens";
    return Error{Quoted(path) + " is not opened: it holds a program, and " + reason, kRefused};
  } else {
    TRY(HandToDesktop(path));
  }
  if (!recent_folder_) return {};
  // Only a link gives way to a newer one, and none is worth waiting for the disk.
  const Path link_path = recent_folder_() / (path.filename().native() + ".lnk");
  WarnOnFailure(CreateShortcut(link_path, {.target = path}, {.replace = bool(ReadShortcut(link_path)), .sync = false}));
  return {};
}

Result<void> Opener::ShowAsText(const Path& path) const {
  const auto application = associations_.ApplicationFor(QMimeDatabase().mimeTypeForName("text/plain"));
  if (!application) return Error{PathText(path) + ": no application is set to show text", ENOENT};
  return OpenDesktopEntry(*application, {path});
}

Result<void> Opener::OpenDesktopEntry(const Path& path, const Arguments& documents) const {
  const DesktopEntry entry = TRY(DesktopEntry::Load(path));
  if (entry.Text("Type") == "Link") return OpenAddress(entry.Text("URL"));
  return StartProgram(TRY(StartOfEntry(entry, path, documents)));
}

Result<void> Opener::OpenAddress(const QString& address) const {
  if (!IsAddress(address)) return NotFound(address);
  // The address of a file opens it as its name says, as the file itself would, and never runs it.
  if (const QUrl url(address); url.isLocalFile()) {
    const Path path = PathFromText(url.toLocalFile());
    if (FileExists(path) && !IsFolder(path)) return OpenDocument(path, TypeByName(path));
  }
  return HandToDesktop(address.toStdString());
}

Result<void> Opener::HandToDesktop(const std::string& target) const {
  const auto tool = FindProgram("xdg-open");
  return tool ? StartDetached(*tool, {target}, suite_folder_) : NotFound("xdg-open");
}

}  // namespace platform
