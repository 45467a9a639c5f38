// The settings of one protectable button. A change goes, as the button's whole line, into its skin's override file.
#pragma once

#include "framework/skin_fields.h"
#include "framework/theme_buttons.h"

namespace security {

// The fields of a button's line.
enum class ButtonField {
  HoverSound = framework::field::button::kHoverSound,
  ClickSound = framework::field::button::kClickSound,
  PasswordFlag = framework::field::button::kPasswordFlag,
  Command = framework::field::button::kCommand,
};

class ButtonSettings {
 public:
  ButtonSettings(framework::Skin skin, framework::SecurityEntry entry)
      : skin_(std::move(skin)), entry_(std::move(entry)) {}

  // Those of the skin's [SECURITY] entries that have a description and name a whole button line.
  static std::vector<ButtonSettings> Of(const framework::Skin& skin);

  QString SkinHeader() const { return skin_.SkinName().toUpper(); }
  const framework::SecurityEntry& Entry() const { return entry_; }

  QString Read(ButtonField field) const;
  // As the password gate reads it.
  bool IsProtected() const { return skin_.ReadButtonPasswordFlag(entry_.Section(), entry_.number); }

  // Only the command can hold a comma.
  Result<void> Write(ButtonField field, const QString& text);
  Result<void> ToggleProtection() { return Write(ButtonField::PasswordFlag, IsProtected() ? "false" : "true"); }
  // Back to the skin's own line.
  Result<void> Reset();

 private:
  Result<framework::Fields> Line() const;

  framework::Skin skin_;
  framework::SecurityEntry entry_;
};

}  // namespace security
