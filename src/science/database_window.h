// The item database's main window.
#pragma once

#include "science/item_changes.h"
#include "science/item_screen.h"

namespace science {

class frmMain : public ItemScreen {
 public:
  explicit frmMain(framework::Suite& suite);

 private:
  void AfterLayout() override;
  void RunCommand(const framework::ButtonEntry& button) override;

  void LoadSelectedCategory();
  void ClearSearch();
  void Search(const QStringList& categories);
  void NewItem();
  void EditShownItem();
  void Edit(Draft draft);
  void PlayOutcome();
  void PlaySearchSound(const QString& key);

  QString selected_category_;  // "" while there is none
  bool unzip_password_refused_ = false;
};

}  // namespace science
