// The composer's font boxes and its 17 formatting buttons. The skin gives them their places; a button's number fixes
// what it does.
#pragma once

#include <QAbstractButton>
#include <QComboBox>

#include "framework/layout_entry.h"
#include "framework/suite.h"
#include "platform/web/sealed_page.h"

namespace tavlo {

// The entries "emailaccounts", "emailfontname" and "emailfontsize".
Result<void> PlaceComboBox(QComboBox& box, const framework::LayoutEntry& entry);

class EditorToolbar {
 public:
  EditorToolbar(QWidget& form, const framework::Suite& suite, std::function<void()> add_attachment);

  // Fails for an entry that is none of the toolbar's.
  Result<void> Place(const framework::LayoutEntry& entry);

  static QStringList WatchedCommands();
  // Until then the toolbar changes nothing in the message.
  void SetEditorDefaults(platform::HtmlEditor& editor);
  void UpdateEditorButtons(const platform::EditorState& state);

 private:
  class Button;

  Result<void> PlaceButton(const framework::LayoutEntry& entry, int number);
  void RunEditorButton(int number);
  void Execute(const QString& command, const QString& value = {});
  void ChooseBlockFormat();
  void ChooseColour();
  void InsertLink();
  void InsertPicture();

  QWidget& form_;
  const framework::Suite& suite_;
  std::function<void()> add_attachment_;
  QComboBox* FontCombo_;
  QComboBox* FontSizeCombo_;
  std::map<int, Button*> buttons_;
  platform::HtmlEditor* editor_ = nullptr;
  platform::EditorState state_;
};

}  // namespace tavlo
