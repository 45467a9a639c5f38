// The item editor. It is accepted when it has saved or deleted the item.
#pragma once

#include <QListWidget>

#include "science/item_changes.h"
#include "science/item_screen.h"
#include "science/plain_dialog.h"

namespace science {

class frmAddEditItem : public PlainDialog {
 public:
  frmAddEditItem(ItemScreen& screen, Draft draft);

 protected:
  // With something typed or changed: saves it, drops it or keeps the editor open, as the user says.
  bool MayClose() override;

 private:
  // Fills the list from the draft, with that entry selected and previewed.
  void ListMedia(int selected);
  void PreviewMedia();
  void LoadMedium();
  void RemoveMedium();
  void MoveMedium(int step);
  void LoadSound();
  // The draft with the text as it stands in the box.
  Draft Typed() const;
  bool Changed() const { return Typed() != unchanged_; }
  void Save();
  void Delete();
  bool Confirmed(const QString& question);
  std::optional<Path> ChooseFile(const QStringList& filters);

  framework::Suite& suite_;
  Draft draft_;
  Draft unchanged_;
  Path last_folder_;
  MediaView preview_;
  QListWidget List1_{this};
  QPlainTextEdit Text1_{this};
};

}  // namespace science
