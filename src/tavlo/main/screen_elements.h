// The organiser's own element kinds, and the controls that they made for the screen on show.
//
// Boxes are numbered from 1 in the order of their entries. For a control that the skin lacks there is a hidden one, so
// a screen needs no checks, and a field that cannot be seen still keeps its value.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "framework/layout.h"
#include "tavlo/main/record_list.h"

namespace tavlo {

class ScreenElements {
 public:
  ScreenElements(QWidget& form, framework::Layout& layout);

  // To be called when the section that holds the controls goes.
  void Forget() { made_ = {}; }

  // The start page's; may be null.
  RecordList* Overview() const { return overview_; }
  RecordList& List() { return Present(made_.list); }
  QLineEdit& TextBox(int number) { return Present(made_.text_boxes[number]); }
  QPlainTextEdit& Memo() { return Present(made_.memo); }
  QLabel& FirstLabel() { return Present(made_.first_label); }
  // By its entry's name, in upper case.
  QLabel& Label(const QString& role) { return Present(made_.labels[role]); }
  // "S0" and "S1" are option buttons, "S2" to "S8" check boxes.
  QAbstractButton& Option(int number);
  // By its kind, "B0" to "B7" or "BA" to "BF"; null when the skin has none.
  framework::SkinButton* RoleButton(const QString& kind) const { return made_.buttons.value(kind); }
  // False for a hidden stand-in, which was never given a place.
  static bool IsFromSkin(const QWidget& control) { return control.testAttribute(Qt::WA_Moved); }

 private:
  struct Made {
    RecordList* list = nullptr;
    std::map<int, QLineEdit*> text_boxes;
    QPlainTextEdit* memo = nullptr;
    QLabel* first_label = nullptr;
    QHash<QString, QLabel*> labels;
    std::map<int, QAbstractButton*> options;
    QHash<QString, framework::SkinButton*> buttons;
  };

  template <typename Control>
  Control& Present(Control*& control) {
    if (!control) AdoptHidden(control = new Control(&form_));
    return *control;
  }
  void AdoptHidden(QWidget* control);
  QAbstractButton* NewOption(int number);

  Result<void> PlaceList(const framework::LayoutEntry& entry);
  Result<void> PlaceRoleButton(const framework::LayoutEntry& entry);
  Result<void> PlaceTextBox(const framework::LayoutEntry& entry);
  Result<void> PlaceMemo(const framework::LayoutEntry& entry);
  Result<void> PlaceLabel(const framework::LayoutEntry& entry);
  Result<void> PlaceOption(const framework::LayoutEntry& entry, int number);

  QWidget& form_;
  framework::Layout& layout_;
  QPointer<RecordList> overview_;
  Made made_;
  // Screens come back with much the same rows.
  std::shared_ptr<framework::RowTexts> row_texts_ = std::make_shared<framework::RowTexts>();
};

// The kind "P", for any of the organiser's forms: the name "themepic" stands for the theme's preview.
void AddPictureKind(framework::Layout& layout, const framework::Suite& suite);

inline constexpr int kLongestTyped = 255;

// A stored text that is longer than one may type is shown whole, or the next save would cut it.
void ShowText(QLineEdit& box, const QString& text);
// Exactly as typed, with line feeds between the lines.
QString TextOf(const QPlainTextEdit& memo);

}  // namespace tavlo
