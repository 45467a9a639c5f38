// The file manager's main window: the file view, the cargo view and the commands that work on them.
#pragma once

#include <QLabel>

#include "filemanager/cargo_bay.h"
#include "filemanager/menus.h"
#include "filemanager/progress_bar.h"

namespace filemanager {

class frmMain : public framework::MainWindow {
 public:
  explicit frmMain(framework::Suite& suite);

 private:
  void AfterLayout() override;
  framework::Layout::Kinds PlacingKinds();
  ViewHandlers FileViewHandlers();
  ViewHandlers CargoViewHandlers();
  MenuCommands CommandsOfMenus();

  // An empty path is the Main Panel.
  void ListFolder(const Path& path);
  void RefreshFolder() { ListFolder(files_.Tag()); }
  void GoToSpecialFolder(platform::ShellFolder folder) { ListFolder(TheSuite().Registry().Folder(folder)); }
  void GoToQuickLaunch();
  void FolderUp();
  void MakeFolder();
  void OpenItem(const Path& path);

  void AddToCargoBay(const std::vector<Path>& paths);
  void ClearCargoBay();
  void EmptyCargoBay();
  void ShowCargoBay() { cargo_model_.Show(cargo_.Items()); }
  void DropFileIntoFolder(const Path& path);

  void DeleteSelection();
  void Delete(const std::vector<Path>& paths);

  ItemIcons icons_;
  CargoBay cargo_;
  ItemModel cargo_model_{icons_, ItemModel::Naming::FileNames};
  QLabel lblDirInfo_{this};
  ProgressBar picBar_{*this};
  FileView files_{this, icons_, FileViewHandlers()};
  ItemView<QListView> cargo_view_{this, cargo_model_, CargoViewHandlers()};
  std::optional<frmMenus> menus_;
};

}  // namespace filemanager
