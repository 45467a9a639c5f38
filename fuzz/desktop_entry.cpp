// Desktop entries: any file is read as an entry whose command line the system can start, or it is refused; and words
// that are written into an Exec line as the standard quotes them come back as they were.
#include "platform/launch/desktop_entry.h"

#include "fuzz.h"
#include "platform/base/text.h"
#include "platform/files/atomic_file.h"

using namespace platform;

namespace {

bool IsStartable(const Result<Arguments>& line) {
  return !line ||
         std::ranges::none_of(*line, [](const std::string& word) { return word.find('\0') != std::string::npos; });
}

// Quoted, with the characters that a quotation mark leaves special behind a backslash.
QString Quoted(const QString& word) {
  QString quoted = "\"";
  for (const QChar character : word) {
    if (QStringView(u"\"`$\\").contains(character)) quoted += '\\';
    quoted += character == '%' ? QString("%%") : QString(character);
  }
  return quoted + '"';
}

// The escapes of a string value, undone before the line is split.
QString Escaped(const QString& value) {
  QString escaped;
  for (const QChar character : value) {
    const qsizetype letter = QStringView(u"\\\n\t\r").indexOf(character);
    escaped += letter < 0 ? QString(character) : QString('\\') + QStringView(u"\\ntr")[letter];
  }
  return escaped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes = fuzz::Input(data, size);
  const Path& scratch = fuzz::EmptyScratch();
  fuzz::Require(bool(SaveFile(scratch / "input.desktop", bytes.toByteArray(), {.sync = false})), "the input is saved");
  if (const auto entry = DesktopEntry::Load(scratch / "input.desktop")) {
    (void)entry->Applies();
    (void)entry->LocalText("Name");
    for (const Arguments& documents : {Arguments{}, Arguments{"/a b", "/c"}}) {
      fuzz::Require(IsStartable(entry->CommandLine(documents)), "an entry's command line holds no NUL");
    }
  }

  // Between its NULs, the input is the words of a command.
  const QStringList words = DecodeText(bytes).split(QChar());
  QStringList quoted;
  for (const QString& word : words) quoted.append(Quoted(word));
  const QString exec = Escaped(quoted.join(' '));
  const QString text = "[Desktop Entry]\nType=Application\nName=Words\nExec=" + exec + '\n';
  fuzz::Require(bool(SaveFile(scratch / "made.desktop", EncodeText(text), {.sync = false})), "the entry is saved");
  const auto made = DesktopEntry::Load(scratch / "made.desktop");
  fuzz::Require(bool(made), "a written entry is read");
  Arguments expected;
  for (const QString& word : words) expected.push_back(word.toStdString());
  const auto line = made->CommandLine();
  fuzz::Require(line && *line == expected, "quoted words come back as they were written");
  return 0;
}
