// theme_tool SOURCE OUTPUT: makes the shipped folder from the theme's source folder.

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLoggingCategory>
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

Result<void> MakeShippedFolder(const Path& source, const Path& output) {
  const Path theme_folder = output / "Themes/Default";
  fs::remove_all(output);
  TRY(MakeFolder(theme_folder));
  fs::copy(source / "skins", theme_folder, fs::copy_options::recursive);
  fs::copy(source / "guide", output / "Kartevo", fs::copy_options::recursive);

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
