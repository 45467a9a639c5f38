#include "framework/skin_dialog.h"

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
  PlaceWindow();
  return exec() == Accepted;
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

void SkinDialog::PlaceWindow() { move(Application::Screen().center() - rect().center()); }

}  // namespace framework
