// The two right-button menus of the file view.
#pragma once

#include <QMenu>

#include "filemanager/file_view.h"

namespace filemanager {

// What the menus ask of the main window; the rest they do to the view themselves.
struct MenuCommands {
  std::function<void()> refresh;
  std::function<void()> open;
  std::function<void()> remove;
  std::function<void()> collect;
  std::function<void()> properties;
};

class frmMenus {
 public:
  frmMenus(FileView& view, const MenuCommands& commands);

  void PopUp(bool on_item, QPoint where);

 private:
  void FillViewMenu(const MenuCommands& commands);
  void PrepareItemMenu();

  FileView& view_;
  QMenu mnuView_;
  QMenu mnuItem_;
  QAction* auto_arrange_ = nullptr;
  std::vector<QAction*> for_files_and_folders_;
};

}  // namespace filemanager
