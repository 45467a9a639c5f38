#include "browser/favorites.h"

#include <QUrl>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "platform/files/ini_document.h"

namespace browser {

using namespace platform;

namespace {

constexpr QStringView kExtension = u".url";

bool IsShortcut(const Path& file) { return PathText(file).endsWith(kExtension, Qt::CaseInsensitive); }

// The longest name that a folder takes, in bytes.
constexpr int kLongestName = 255;

// Only dots, or nothing, would pass for the way up or for no name at all.
bool NamesNothing(const QString& name) {
  return std::ranges::all_of(name, [](QChar character) { return character == u'.'; });
}

}  // namespace

QString Favorites::Caption() const {
  QString root_name = PathText(root_).section('/', -1, -1, QString::SectionSkipEmpty);
  if (shown_ == root_) return root_name;
  return root_name + '\\' + PathText(shown_.lexically_relative(root_)).toUpper().replace('/', '\\');
}

std::vector<FavoriteEntry> Favorites::Show(Path folder, QStringList* notes) {
  if (folder == root_) WarnOnFailure(MakeFolder(root_));
  const QStringList found = TidyFolder(folder);
  if (notes) *notes += found;
  // A page's title may well start with a dot.
  const auto listed = ListFolder(folder, DotNames::Included);
  if (!listed && folder != root_) return Show(root_, notes);
  shown_ = std::move(folder);

  std::vector<FavoriteEntry> entries;
  if (shown_ != root_) {
    const bool top = !shown_.lexically_relative(root_).has_parent_path();
    entries.push_back({FavoriteEntry::Kind::Up, "..", top ? root_ : shown_.parent_path()});
  }
  for (const auto& [path, name, is_folder] : listed.ValueOr({})) {
    if (is_folder) {
      entries.push_back({FavoriteEntry::Kind::Folder, Unmistakable(name.toUpper()), path});
    } else if (!name.startsWith('.') || IsShortcut(path)) {
      const QString shown = name.size() > kExtension.size() ? name.chopped(kExtension.size()) : name;
      entries.push_back(
          {FavoriteEntry::Kind::File, Unmistakable((NamesNothing(shown) ? name : shown).toUpper()), path});
    }
  }
  std::ranges::stable_sort(entries, {}, &FavoriteEntry::kind);
  return entries;
}

// Names are shown in upper case, so two that differ only in case would look alike: they are one name.
Path Favorites::ShortcutPath(const QString& name) const {
  return SuitePath(shown_, FavoriteName(name).append(kExtension)).Resolve();
}

Result<void> Favorites::NewFolder(const QString& name) const {
  if (!IsFolder(shown_)) return Error::FromCode(PathText(shown_), ENOENT);
  return MakeFolder(SuitePath(shown_, FavoriteName(name)).Resolve());
}

QString FavoriteName(QString text) {
  return text.removeIf([](QChar character) {
    return character.category() == QChar::Other_Control || QStringView(u":\\/").contains(character);
  });
}

QString ProposedFavoriteName(const QString& title, const QString& address) {
  // Invisible but for the joiners that some scripts need.
  QString name = FavoriteName(title).removeIf([](QChar character) {
    return character.category() == QChar::Other_Format && character != u'\u200C' && character != u'\u200D';
  });
  const auto dropped = [](QChar character) { return character == u'.' || character.isSpace(); };
  while (!name.isEmpty() && dropped(name.front())) name.remove(0, 1);
  while (!name.isEmpty() && dropped(name.back())) name.chop(1);
  if (name.isEmpty()) name = FavoriteName(QUrl(address).host());
  if (name.isEmpty()) name = "Favorite";
  while (name.toUtf8().size() + kExtension.size() > kLongestName) name.chop(name.back().isLowSurrogate() ? 2 : 1);
  return name;
}

QString ReadUrlFile(const Path& file) {
  if (!IsShortcut(file)) return {};
  for (const QString& line : SplitLines(ReadTextFile(file).ValueOr({}))) {
    if (line.startsWith("URL=", Qt::CaseInsensitive)) return IniValueOf(QStringView(line).sliced(4));
  }
  return {};
}

Result<void> WriteUrlFile(const Path& file, const QString& address) {
  IniDocument shortcut;
  TRY(shortcut.Set("InternetShortcut", "URL", address));
  // A favourite may have come with a download: a link in its place leads to a file that is not a favourite.
  return SaveFile(file, shortcut.Bytes(), {.through_link = false});
}

}  // namespace browser
