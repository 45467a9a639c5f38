// theme_tool SOURCE OUTPUT: makes the shipped folder from the theme's source folder.

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <set>

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_io.h"
#include "renderer.h"
#include "spoken_words.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

Result<void> WriteFileList(const Path& output) {
  const std::set<Path> paths(fs::recursive_directory_iterator(output), {});
  QByteArray list;
  for (const Path& path : paths) {
    if (IsFolder(path)) continue;
    const QByteArray digest = QCryptographicHash::hash(TRY(ReadFile(path)), QCryptographicHash::Sha256).toHex();
    list += digest + "  " + path.lexically_relative(output).c_str() + '\n';
  }
  return SaveFile(output / ".shipped", list, {.sync = false});
}

// An entry's fields without its place, which follows the name and kind, or a mail toolbar button's picture.
QStringList WithoutPlace(const QString& entry) {
  QStringList fields = entry.split(',');
  const qsizetype place = fields.value(2).contains('.') ? 3 : 2;
  fields.remove(place, std::min<qsizetype>(4, std::max<qsizetype>(fields.size() - place, 0)));
  return fields;
}

// widths/WORD1920.skn holds the places that differ on a screen of that width; the skin shipped under its name is
// WORD.skn with those values. An entry keeps all but its place, so overrides, protection and spoken words fit it.
Result<void> MakeWidthSkin(const Path& places_file, const Path& theme_folder) {
  const QString name = places_file.stem().c_str();
  const QString word = name.left(name.lastIndexOf(QRegularExpression("\\D")) + 1);
  const QByteArray places_bytes = TRY(ReadFile(places_file));
  const IniDocument places(places_bytes);
  IniDocument skin(TRY(ReadFile(theme_folder / (word + ".skn").toStdString())));
  for (const QString& section : places.Sections()) {
    for (const auto& [key, value] : places.Entries(section)) {
      const auto old = skin.WrittenValue(section, key);
      const QString where = QString("%1 [%2] %3").arg(places_file.filename().c_str(), section, key);
      if (!old) return Error{where + ": " + word + ".skn has no such key"};
      if (key.toInt() > 0 && WithoutPlace(*old) != WithoutPlace(value))
        return Error{where + ": an entry keeps all but its place"};
      TRY(skin.Set(section, key, value));
    }
  }
  // The comments before the first section head the skin, in place of those of WORD.skn.
  const auto before_sections = [](const QByteArray& bytes) { return bytes.left(bytes.indexOf("\n[") + 1); };
  const QByteArray body = skin.Bytes();
  return SaveFile(theme_folder / (name + ".skn").toStdString(),
                  before_sections(places_bytes) + body.mid(before_sections(body).size()), {.sync = false});
}

Result<void> MakeShippedFolder(const Path& source, const Path& output) {
  const Path theme_folder = output / "Themes/Default";
  fs::remove_all(output);
  TRY(MakeFolder(theme_folder));
  fs::copy(source / "skins", theme_folder, fs::copy_options::recursive);
  fs::copy(source / "guide", output / "Kartevo", fs::copy_options::recursive);
  for (const FolderEntry& places : TRY(ListFiles(source / "widths", ".skn")))
    TRY(MakeWidthSkin(places.path, theme_folder));

  theme::Renderer renderer(theme_folder);
  for (const FolderEntry& skin : TRY(ListFiles(theme_folder, ".skn")))
    renderer.LearnSizes(IniDocument(TRY(ReadFile(skin.path))));
  QStringList faults;
  for (const FolderEntry& art : TRY(ListFiles(source / "art", ".art"))) {
    for (const theme::ArtLine& line : TRY(theme::ReadArtFile(art.path))) {
      if (const auto made = renderer.Render(line); !made) faults += line.origin + ": error: " + made.Failure().message;
    }
  }
  for (const QString& fault : faults) Warn(fault);
  if (!faults.isEmpty()) return Error{"the theme has faults"};
  TRY(theme::ListSpokenWords(output / "Kartevo/Voice/index.htm", theme_folder));
  return WriteFileList(output);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLoggingCategory::setFilterRules("default.warning=false");
  const QGuiApplication application(argc, argv);
  const Result<void> made = argc == 3 ? MakeShippedFolder(argv[1], argv[2]) : Error{"usage: theme_tool SOURCE OUTPUT"};
  WarnOnFailure(made);
  return made ? 0 : 1;
}
