// The add-favourite dialog, Browser.skn [FAVORITE].
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "browser/favorites.h"
#include "browser/folder_list.h"
#include "framework/main_window.h"
#include "platform/web/web_page.h"

namespace browser {

class frmFavorite : public framework::SkinDialog {
 public:
  frmFavorite(framework::MainWindow& window, const platform::WebPage& page);

 private:
  void ShowFavoriteFolder(const platform::Path& folder);
  void OpenLine(int row);
  void NewFolder();
  // The dialog stays open when the shortcut cannot be written.
  void SaveFavorite();

  const platform::WebPage& page_;
  Favorites favorites_;
  std::vector<platform::Path> folders_;
  QLineEdit txtInput_{this};
  FolderList lstFav_{this};
  QLabel lblFav_{this};
};

}  // namespace browser
