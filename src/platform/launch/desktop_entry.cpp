#include "platform/launch/desktop_entry.h"

#include <QLocale>

#include "platform/files/file_io.h"

namespace platform {
namespace {

constexpr auto kGroup = "Desktop Entry";

QString Unescape(const QString& written) {
  static const QString kLetters = "sntr\\";
  static const QString kMeanings = " \n\t\r\\";
  QString text;
  for (qsizetype at = 0; at < written.size(); ++at) {
    const qsizetype escape = written[at] == '\\' && at + 1 < written.size() ? kLetters.indexOf(written[at + 1]) : -1;
    text += escape < 0 ? written[at] : kMeanings[escape];
    if (escape >= 0) ++at;
  }
  return text;
}

// Single quotes are not in the standard, but many installed entries use them.
QStringList SplitExec(const QString& line) {
  QStringList words;
  bool in_word = false;
  QChar quote;
  for (qsizetype at = 0; at < line.size(); ++at) {
    const QChar character = line[at];
    if (quote.isNull() && character.isSpace()) {
      in_word = false;
      continue;
    }
    if (!std::exchange(in_word, true)) words.append(QString());
    if (quote.isNull() ? character == '"' || character == '\'' : character == quote) {
      quote = quote.isNull() ? character : QChar();
    } else if (character == '\\' && quote != '\'' && at + 1 < line.size()) {
      words.back() += line[++at];
    } else {
      words.back() += character;
    }
  }
  return words;
}

QString WithoutFieldCodes(const QString& word) {
  QString text;
  for (qsizetype at = 0; at < word.size(); ++at) {
    if (word[at] != '%' || (++at < word.size() && word[at] == '%')) text += word[at];
  }
  return text;
}

}  // namespace

QStringList CurrentDesktops() { return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts); }

Result<DesktopEntry> DesktopEntry::Load(const Path& file) {
  IniDocument document(TRY(ReadFile(file)));
  if (!document.Sections().contains(kGroup)) return Error{PathText(file) + " is not a desktop entry"};
  return DesktopEntry(file, std::move(document));
}

QString DesktopEntry::Text(const QString& key) const {
  return Unescape(document_.WrittenValue(kGroup, key).value_or(QString()));
}

QString DesktopEntry::LocalText(const QString& key) const {
  const QString locale = QLocale().name();
  for (const QString& language : {locale, locale.section('_', 0, 0)}) {
    if (QString text = Text(key + '[' + language + ']'); !text.isEmpty()) return text;
  }
  return Text(key);
}

bool DesktopEntry::Applies() const {
  const auto names_this_desktop = [&](const QString& key) {
    return std::ranges::any_of(List(key), [](const QString& name) { return CurrentDesktops().contains(name); });
  };
  if (Flag("Hidden") || names_this_desktop("NotShowIn")) return false;
  if (!List("OnlyShowIn").isEmpty() && !names_this_desktop("OnlyShowIn")) return false;
  return Text("TryExec").isEmpty() || FindProgram(PathFromText(Text("TryExec")));
}

Result<Arguments> DesktopEntry::CommandLine(const Arguments& documents) const {
  Arguments line;
  for (const QString& word : SplitExec(Text("Exec"))) {
    if (word == "%F" || word == "%U") {
      line.insert(line.end(), documents.begin(), documents.end());
    } else if (word == "%f" || word == "%u") {
      if (!documents.empty()) line.push_back(documents.front());
    } else if (word == "%c") {
      line.push_back(Text("Name").toStdString());
    } else if (word == "%k") {
      line.push_back(file_);
    } else if (word == "%i") {
      if (!Text("Icon").isEmpty()) line.insert(line.end(), {"--icon", Text("Icon").toStdString()});
    } else if (const QString text = WithoutFieldCodes(word); !text.isEmpty() || word.isEmpty()) {
      line.push_back(text.toStdString());
    }
  }
  if (!line.empty() && Flag("Terminal")) line.insert(line.begin(), {"x-terminal-emulator", "-e"});
  if (std::ranges::any_of(line, [](const std::string& word) { return word.find('\0') != std::string::npos; }) ||
      Text("Path").contains(QChar())) {
    return Error{PathText(file_) + " holds a NUL in its command", EINVAL};
  }
  return line;
}

}  // namespace platform
