// What the export and the import dialog share: a header, a list of categories or messages, a list of files to choose
// from, and the buttons that lead from step to step.
#pragma once

#include <QListWidget>

#include "science/archive.h"
#include "science/item_screen.h"
#include "science/plain_dialog.h"

namespace science {

class TransferDialog : public PlainDialog {
 protected:
  // `verb` is "Export" or "Import".
  TransferDialog(ItemScreen& screen, const QString& verb);

  virtual void Restart() = 0;
  virtual void Continue() = 0;
  virtual void Transfer() = 0;

  enum class Step { Archive, Category, Files, Messages };
  Step CurrentStep() const { return step_; }
  void Enter(Step step);

  ItemScreen& Screen() const { return screen_; }
  void SetHeader(const QString& key) { lblHeader_.setText(screen_.GetSkinText(key)); }

  void ShowCategories();
  std::optional<QString> ChosenCategory() const;
  void ShowFiles(const QStringList& names);
  QStringList ChosenFiles() const;
  void ShowFailure(const Error& error);

  // Shows the messages of `work`, which runs on another thread.
  void Run(const std::function<Result<void>(const Report&)>& work);

 private:
  ItemScreen& screen_;
  Step step_ = Step::Archive;
  QLabel lblHeader_{this};
  QListWidget lstDirectory_{this};
  QListWidget lstFiles_{this};
  QPushButton* cmdAll_;
  QPushButton* cmdContinue_;
  QPushButton* cmdTransfer_;
  QTimer follow_;
};

}  // namespace science
