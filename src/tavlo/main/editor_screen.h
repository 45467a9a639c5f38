// A screen with an editor for one record. What is typed there goes only by saving, by Cancel, or with the user's leave.
#pragma once

#include "tavlo/main/mode_screen.h"

namespace tavlo {

class EditorScreen : public ModeScreen {
 public:
  // The record's text is that of the memo and of the first `text_boxes` boxes.
  EditorScreen(ScreenHost& host, QString name, int text_boxes)
      : ModeScreen(host, std::move(name)), text_boxes_(text_boxes) {}

  bool MayDropText() override;
  // As a new record: the user has not said that it should replace the stored one.
  void RescueText() override;

 protected:
  // False after a failure has been shown; the editor is then as it was.
  virtual bool Save() = 0;
  // The next save makes a new record.
  virtual void ForgetRecord() = 0;

  // What the editor holds now needs no saving.
  void MarkUnchanged() { unchanged_ = TypedText(); }
  bool ConfirmDelete() const;

 private:
  QStringList TypedText() const;

  int text_boxes_;
  QStringList unchanged_;
};

}  // namespace tavlo
