#include "browser/favorite_dialog.h"

#include "framework/messages.h"
#include "platform/base/log.h"
#include "platform/files/file_io.h"

namespace browser {

using namespace framework;

namespace {

constexpr auto kSection = "FAVORITE";

}  // namespace

frmFavorite::frmFavorite(MainWindow& window, const platform::WebPage& page)
    : SkinDialog(window.TheSuite(), &window, Skin(window.TheSuite().ThemeFolder(), "Browser"),
                 {.caption = Suite::TitleOf("Add Favorite"),
                  .section = kSection,
                  .design_size = {400, 320},
                  .manner = window.Manner()}),
      page_(page),
      favorites_(TheSuite().Registry().Folder(platform::ShellFolder::Favorites)) {
  AddCommands({
      {"OK", [this] { SaveFavorite(); }},
      {"ADDDIR", [this] { NewFolder(); }},
  });
  connect(&txtInput_, &QLineEdit::returnPressed, this, &frmFavorite::SaveFavorite);
  connect(&lstFav_, &QListWidget::clicked, this, [this](const QModelIndex& line) { OpenLine(line.row()); });
  if (!PlaceByKey(txtInput_, "InputBox")) txtInput_.setGeometry(24, 24, 352, 32);
  if (!PlaceByKey(lblFav_, "InfoBox")) lblFav_.setGeometry(24, 64, 352, 20);
  if (!PlaceByKey(lstFav_, "FileBox")) lstFav_.setGeometry(24, 88, 352, 168);
  lblFav_.setTextFormat(Qt::PlainText);
  lstFav_.setFocusPolicy(Qt::NoFocus);
  ShowFavoriteFolder(favorites_.Root());
  txtInput_.setText(ProposedFavoriteName(page.LocationName(), page.LocationURL()));
  txtInput_.setFocus();
  txtInput_.selectAll();
}

void frmFavorite::ShowFavoriteFolder(const platform::Path& folder) {
  QStringList notes;
  const auto entries = favorites_.Show(folder, &notes);
  lstFav_.clear();
  folders_.clear();
  for (const FavoriteEntry& entry : entries) {
    if (entry.kind == FavoriteEntry::Kind::File) continue;
    lstFav_.addItem(entry.name);
    folders_.push_back(entry.path);
  }
  lblFav_.setText(favorites_.Caption());
  ShowNotes(this, notes);
}

void frmFavorite::OpenLine(int row) {
  ShowFavoriteFolder(folders_[row]);
  txtInput_.end(false);
}

void frmFavorite::NewFolder() {
  const QString name = AskText(this, {.text = TheSkin().Text(kSection, "TextB") + favorites_.Caption(),
                                      .suggestion = TheSkin().Text(kSection, "TextC")});
  Succeeded(this, favorites_.NewFolder(name), "The folder could not be made.");
  ShowFavoriteFolder(favorites_.ShownFolder());
}

void frmFavorite::SaveFavorite() {
  txtInput_.setText(FavoriteName(txtInput_.text()));
  const platform::Path file = favorites_.ShortcutPath(txtInput_.text());
  const bool taken = !platform::ReadFileStart(file, 1).ValueOr({}).isEmpty();
  if (taken && AskBeforeDestroying(this, TheSkin().Text(kSection, "TextA")) != QMessageBox::Yes) return reject();
  if (Succeeded(this, WriteUrlFile(file, page_.LocationURL()), "The favorite could not be saved.")) return accept();
  ShowFavoriteFolder(favorites_.ShownFolder());
}

}  // namespace browser
