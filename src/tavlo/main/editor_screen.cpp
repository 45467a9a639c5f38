#include "tavlo/main/editor_screen.h"

#include "framework/messages.h"

namespace tavlo {

bool EditorScreen::MayDropText() {
  if (TypedText() == unchanged_) return true;
  const Unsaved answer = AskAboutUnsavedText();
  if (answer == Unsaved::Discard) MarkUnchanged();
  return answer == Unsaved::Save ? Save() : answer == Unsaved::Discard;
}

void EditorScreen::RescueText() {
  if (TypedText() == unchanged_) return;
  ForgetRecord();
  Save();
}

bool EditorScreen::ConfirmDelete() const {
  return framework::AskBeforeDestroying(&Window(), "Are you sure to delete this item?") == QMessageBox::Yes;
}

QStringList EditorScreen::TypedText() const {
  QStringList typed = {TextOf(Elements().Memo())};
  for (int box = 1; box <= text_boxes_; ++box) typed.append(Elements().TextBox(box).text());
  return typed;
}

}  // namespace tavlo
