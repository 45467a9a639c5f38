// The buttons that a theme lets the user protect, change and speak: what the settings program edits and the voice
// program listens for.
#pragma once

#include "framework/suite.h"

namespace framework {

// Every skin of the theme, in order of name.
Result<std::vector<Skin>> ThemeSkins(const Suite& suite);

// The skins of one program: its own, WORD.skn, first, then those for particular screen widths, WORD1920.skn and the
// like, which the program takes instead on a screen of that width.
struct ProgramSkins {
  // The word in upper case; a skin without others keeps its own name, width and all.
  QString header;
  std::vector<Skin> skins;
};

// In the order of the first skin of each program.
std::vector<ProgramSkins> GroupByProgram(std::vector<Skin> skins);

// The skin that the program shows on a screen of that width, as its start chooses it; none where it has no skin of its
// own and none for the width. A skin without others stands for itself, whatever its name.
const Skin* SkinOnScreen(const ProgramSkins& program, int screen_width);

// A value of a skin's [SECURITY] section: "05 DEFAULT Start menu".
struct SecurityEntry {
  int number;    // of the button's entry
  QString text;  // the section that holds the button, a blank and a description

  QString Section() const { return text.section(' ', 0, 0); }
};

// Values that do not begin with a two-digit key are passed over.
std::vector<SecurityEntry> ReadSecurityEntries(const Skin& skin);

// The user's words in vocara.ini, over the theme's in vocara.master.
class SpokenWords {
 public:
  explicit SpokenWords(const platform::SuitePath& theme_folder);

  QString Word(const QString& skin_name, int number) const;
  // The same button in several skins: the user's word in any of them, else the theme's, the first skin's first.
  QString Word(const QStringList& skin_names, int number) const;
  // The button's word in each of the skins, as one step of `changes`.
  Result<void> SetWord(const QStringList& skin_names, int number, const QString& word, platform::FileChanges& changes);
  Result<void> ResetWord(const QStringList& skin_names, int number, platform::FileChanges& changes);

 private:
  platform::IniFile own_;
  platform::IniFile master_;
};

}  // namespace framework
