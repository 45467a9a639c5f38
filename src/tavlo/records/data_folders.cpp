#include "tavlo/records/data_folders.h"

#include "platform/base/text.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "platform/files/ini_file.h"

namespace records {

using namespace platform;

namespace {

using Kind = DataFolders::Kind;

constexpr std::array kKinds = {Kind::Logbook, Kind::Notes, Kind::Todo};

QString NameOf(Kind kind) { return std::array{"Logbook", "Notes", "Todo"}[static_cast<int>(kind)]; }

// The first start writes each default as a full path, so a suite folder that is copied to another home or restored
// from a backup still names the folder it came from. A full path that ends in a suite folder's own layout for the kind,
// "<suite folder>\Tavlo\Notes" under a folder of this suite folder's name, is read as such a default; any other
// folder is one that the user chose.
bool IsSuiteDefault(const QString& full_path, Kind kind, const QString& suite_name) {
  const QStringList names = QString(full_path).replace('\\', '/').split('/', Qt::SkipEmptyParts);
  return names.size() >= 3 && EqualsIgnoringCase(names.last(), NameOf(kind)) &&
         EqualsIgnoringCase(names[names.size() - 2], u"Tavlo") &&
         EqualsIgnoringCase(names[names.size() - 3], suite_name);
}

}  // namespace

Result<void> DataFolders::Create(QStringList* notes) const {
  QStringList found;
  // One folder that cannot be made does not hold up the others.
  Result<void> made = MakeFolder(AddressFolder());
  // The agenda and directories.ini are saved in the root itself.
  found += TidyFolder(Root().Resolve());
  found += TidyFolder(AddressFolder());
  for (const Kind kind : kKinds) {
    if (Result<void> folder = MakeFolder(DefaultFolder(kind)); !folder) made = folder;
    found += TidyFolder(DefaultFolder(kind));
    if (const Path chosen = Folder(kind); chosen != DefaultFolder(kind)) found += TidyFolder(chosen);
  }
  if (notes) *notes += found;
  TRY(IniFile(DirectoriesFile()).Edit([&](IniDocument& document) -> Result<void> {
    for (const Kind kind : kKinds) {
      if (!document.Value("TAVLO", NameOf(kind))) TRY(document.Set("TAVLO", NameOf(kind), DefaultValue(kind)));
    }
    return {};
  }));
  return made;
}

Path DataFolders::DefaultFolder(Kind kind) const { return (Root() / NameOf(kind)).Resolve(); }

Path DataFolders::Folder(Kind kind) const {
  const QString value = IniFile(DirectoriesFile()).ReadIniValue("TAVLO", NameOf(kind)).value_or(QString());
  // The suite folder's own path may not survive as text.
  if (value.isEmpty() || value == DefaultValue(kind)) return DefaultFolder(kind);
  const bool full = SuitePath::IsFullPath(value) || value.startsWith('\\');
  const Path suite_folder = program_dir_.Resolve().lexically_normal();
  const Path suite_name = suite_folder.has_filename() ? suite_folder.filename() : suite_folder.parent_path().filename();
  if (full && IsSuiteDefault(value, kind, PathText(suite_name))) return DefaultFolder(kind);
  return (full ? SuitePath::FromText(value) : program_dir_ / value).Resolve();
}

QString DataFolders::DefaultValue(Kind kind) const {
  return PathText(program_dir_.Resolve()) + "\\Tavlo\\" + NameOf(kind);
}

}  // namespace records
