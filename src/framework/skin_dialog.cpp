#include "framework/skin_dialog.h"

#include <QKeyEvent>

#include "framework/application.h"
#include "framework/shape.h"
#include "framework/skin_fields.h"

namespace framework {

SkinDialog::SkinDialog(Suite& suite, QWidget* parent, Skin skin, DialogOptions options)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      suite_(suite),
      skin_(std::move(skin)),
      section_(std::move(options.section)),
      pacing_section_(std::move(options.pacing_section)),
      default_command_(std::move(options.default_command)),
      layout_(*this, suite, options.manner.layout),
      // The second click of a double click may arrive after the first has closed the dialog.
      dispatcher_(suite, *this, skin_, options.manner, options.dispatch,
                  {.open = [this] { return isVisible(); },
                   .command = [this](const ButtonEntry& button) { RunCommand(button); },
                   .busy_changed = [this](bool busy) { BusyChanged(busy); }}) {
  setWindowFlag(Qt::WindowStaysOnTopHint, options.manner.topmost);
  setWindowTitle(options.caption);
  setFixedSize(options.design_size);
  AddCommands({{"QUIT", [this] { reject(); }}});
  dispatcher_.Serve(layout_);
}

bool SkinDialog::ShowModal() {
  layout_.LoadLayout(skin_, section_, suite_.DaverizeSkin().ReadPacing(pacing_section_));
  if (const auto colour = ReadColour(skin_, section_, "BackGround")) {
    SetBackColour(*this, *colour);
  } else {
    ShapeFormFromSkin(*this, suite_, skin_, section_);
  }
  AfterLayout();
  TakeKeyboard();
  PlaceWindow();
  return exec() == Accepted;
}

void SkinDialog::TakeKeyboard() {
  // A control that takes typing or a choice comes first, as it did when no button took the keyboard.
  for (QWidget* control = nextInFocusChain(); !focusWidget() && control != this;
       control = control->nextInFocusChain()) {
    if (control->focusPolicy() & Qt::TabFocus && control->isEnabled() && control->isVisibleTo(this)) {
      control->setFocus();
    }
  }
  // By Tab only, so that a click leaves the keyboard where it was.
  const auto buttons = layout_.Buttons();
  for (SkinButton* button : buttons) button->setFocusPolicy(Qt::TabFocus);
  SkinButton* first = DefaultButton();
  if (!first && !buttons.empty()) first = buttons.front();
  if (first && !focusWidget()) first->setFocus();
}

SkinButton* SkinDialog::DefaultButton() const {
  const auto buttons = layout_.Buttons();
  const auto found = std::ranges::find_if(buttons, [this](const SkinButton* button) {
    return !default_command_.isEmpty() && button->Command().compare(default_command_, Qt::CaseInsensitive) == 0;
  });
  return found == buttons.end() ? nullptr : *found;
}

void SkinDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  QWidget* focus = focusWidget();
  auto* focused = qobject_cast<SkinButton*>(focus);
  // A text box or a list that was given Return has had its say, and may have closed the dialog.
  const bool taken = focus && focus != this && !focused;
  SkinButton* chosen = focused ? focused : DefaultButton();
  if (!enter || taken || !isVisible() || !chosen) return QDialog::keyPressEvent(event);
  chosen->click();
}

bool SkinDialog::PlaceByKey(QWidget& control, const QString& key) const {
  control.setAccessibleName(key);
  const Fields fields(skin_.Text(section_, key));
  auto look = Look::FromFields(fields, field::box::kLook);
  if (!look) return false;
  look->font_size = ParseDecimal(fields.Rest(field::box::kFontSize));
  look->ApplyTo(control);
  control.setGeometry(*fields.Rectangle(field::box::kPlace));
  return true;
}

void SkinDialog::PlaceWindow() { setGeometry(Application::DialogPlace(parentWidget(), size())); }

}  // namespace framework
