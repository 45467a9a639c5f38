// The add-favourite dialog, Browser.skn [FAVORITE].
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "browser/favorites.h"
#include "framework/main_window.h"
#include "platform/web/web_page.h"

namespace browser {

// A click on a line lists another folder in its place, so the second press of a double click would click the line
// that is then under the pointer (".." leaving the folder again): it is not a click of its own.
class FolderList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* /*event*/) override {}
};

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
