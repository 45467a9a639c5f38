// The settings of one protectable button. A change goes, as the button's whole line, into its skin's override file,
// and into those of the program's skins for other screen widths, so that it holds whatever the screen.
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

using framework::GroupByProgram;
using framework::ProgramSkins;

class ButtonSettings {
 public:
  // One for each button that the skins' [SECURITY] sections list with a description, in the order of the first skin
  // to list it. A button is its section and number, in whichever of the skins has a whole line for it.
  static std::vector<ButtonSettings> Of(const ProgramSkins& program);

  const QString& SkinHeader() const { return header_; }
  const framework::SecurityEntry& Entry() const { return entry_; }

  // From the first of the skins.
  QString Read(ButtonField field) const;
  // Only when the password gate asks at every screen width: a button free at one size is not locked.
  bool IsProtected() const;

  // Each change is one change of every file that it touches: after a failure, or a kill at any step and the next
  // start, the skins of every width are all as they were or all as asked.

  // Each skin keeps its own place and pictures for the button. Only the command can hold a comma.
  Result<void> Write(ButtonField field, const QString& text);
  // A button protected at some widths only is protected at all of them.
  Result<void> ToggleProtection();
  // Back to each skin's own line.
  Result<void> Reset();
  // And to the theme's spoken word.
  Result<void> Reset(framework::SpokenWords& words);

  // The user's in any of the skins over the theme's.
  QString Word(const framework::SpokenWords& words) const;
  Result<void> SetWord(framework::SpokenWords& words, const QString& word) const;
  Result<void> ResetWord(framework::SpokenWords& words) const;

 private:
  ButtonSettings(QString header, framework::SecurityEntry entry)
      : header_(std::move(header)), entry_(std::move(entry)) {}

  Result<void> WriteIn(framework::Skin& skin, ButtonField field, const QString& text,
                       platform::FileChanges& changes) const;
  Result<void> ResetIn(platform::FileChanges& changes);
  Result<void> ResetWordIn(framework::SpokenWords& words, platform::FileChanges& changes) const;
  QStringList SkinNames() const;

  QString header_;
  framework::SecurityEntry entry_;
  std::vector<framework::Skin> skins_;
};

}  // namespace security
