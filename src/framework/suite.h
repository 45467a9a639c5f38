// What one running program knows of the suite: its own name, the shared stores, the folders and the theme. The folders
// and the theme are read once, so a change takes effect at the next start; the password is read whenever it is needed.
#pragma once

#include "framework/skin.h"
#include "platform/base/clock.h"
#include "platform/files/file_lock.h"
#include "platform/launch/opener.h"
#include "platform/settings/folders.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings_store.h"

namespace framework {

inline constexpr auto kSuiteName = "QORIN Daverize";

// What only a program with a window reaches: the sound server, and the X server for what a shell command file asks
// (see WithWindow in application.h). A program without a window plays no sound and opens no such file.
class DesktopOutputs {
 public:
  virtual ~DesktopOutputs() = default;
  // Cuts off the sound that the previous call started, unless `overlapping`.
  virtual void PlaySound(const platform::Path& file, bool overlapping) = 0;
  virtual void StopSounds() = 0;
  virtual Result<void> ToggleShowingDesktop() = 0;
};

struct SuiteOptions {
  platform::Path config_folder = platform::ConfigFolder();
  platform::Path suite_folder = platform::DefaultSuiteFolder();
  platform::Path shipped_folder = platform::ShippedFolder();  // empty: nothing is brought in
  platform::Path binary_folder = platform::BinaryFolder();    // where the suite's programs lie
  platform::Clock clock = platform::SystemClock();
  std::shared_ptr<DesktopOutputs> desktop;
};

class Suite {
 public:
  // The launcher has no program word. It decides the suite folder; the others take the one it stored.
  explicit Suite(QString app_key, SuiteOptions options = {});

  const QString& AppKey() const { return app_key_; }
  // The word under which the program takes voice requests and claims its single instance: the `AppKey`, and for the
  // launcher, which has none, "daverize", the name of its skin.
  QString ProgramWord() const { return app_key_.isEmpty() ? daverize_skin_.SkinName() : app_key_; }
  QString AppTitle() const { return TitleOf(app_key_); }
  static QString TitleOf(const QString& word);

  platform::SettingsStore& Store() { return store_; }
  const platform::SettingsStore& Store() const { return store_; }
  platform::Registry& Registry() { return registry_; }
  const platform::Opener& Opener() const { return opener_; }
  const platform::Clock& Clock() const { return options_.clock; }

  platform::SuitePath ProgramDir() const { return platform::SuitePath(program_dir_); }
  // As it is stored: "\Themes\Default\".
  const QString& ThemeDir() const { return theme_dir_; }
  platform::SuitePath ThemeFolder() const { return ProgramDir() / theme_dir_; }
  platform::Path ThemeFile(const QString& name) const { return (ThemeFolder() / name).Resolve(); }
  // The bitmap beside the theme folder.
  platform::Path ThemePreview() const;
  // What the package installed, from which the suite folder's copy was made; empty where nothing is brought in.
  const platform::Path& ShippedFolder() const { return options_.shipped_folder; }

  // daverize.skn: the global switches and sounds, and the shared screens.
  const Skin& DaverizeSkin() const { return daverize_skin_; }
  // The program word followed by the screen width when that skin's section has a `BackGround`, else the word alone.
  Skin ChooseSkin(int screen_width, const QString& section = "DEFAULT") const;

  // As the store holds it now, so a change made by the settings program counts at once in every program. A store that
  // cannot be read keeps the password last read.
  bool HasPassword() { return !StoredPassword().isEmpty(); }
  bool IsPassword(const QString& typed);
  Result<void> SavePassword(const QString& password);

  // A name is a wave file of the theme, without its extension; a full path is used as it is.
  void PlaySkinSound(const QString& name);
  void PlaySoundFile(const platform::Path& file);
  void StopSounds();
  // The sound that a key of daverize.skn [DEFAULT] names.
  void PlayGlobalSound(const QString& key) { PlaySkinSound(daverize_skin_.Text("DEFAULT", key)); }

  // Appends to debug.txt while the theme's `Debug` switch is on. A link in its place, symbolic or hard, gets nothing;
  // the first line that it refuses names it on standard error.
  void WriteDebugLog(const QString& text) const;

  // False when this program is running already.
  bool ClaimSingleInstance();
  // Whether a program of that word, in any case, runs now: it holds its single-instance claim, or the claim of one of
  // its numbered instances. Where the claims cannot be read, it counts as running.
  bool IsRunning(const QString& word) const;
  // For a program that runs many times at once: the lowest number that no other running instance holds, held until
  // this one ends. 0 when the folder cannot be written.
  int ClaimInstanceNumber();

  // What the start's tidying found for the user to know: where a newer file of theirs kept a name that a change taken
  // back had replaced, and where the old content is now.
  const QStringList& StartNotes() const { return start_notes_; }
  // What a program's own tidying at its start found, which the same box tells.
  void AddStartNotes(const QStringList& notes) { start_notes_ += notes; }
  // Why this start could not bring all of the shipped theme and documents into the suite folder, where it could not;
  // the next start goes on with the copy.
  const std::optional<Error>& CopyFailure() const { return copy_failure_; }
  // True where the copy failed and no earlier start finished one into the folder that the theme is read from: its
  // screens are missing, or some of them.
  bool LacksItsTheme() const;

 private:
  const QString& StoredPassword();

  QString app_key_;
  SuiteOptions options_;
  QStringList start_notes_;
  std::optional<Error> copy_failure_;
  platform::SettingsStore store_;
  platform::Path program_dir_;
  QString theme_dir_;
  platform::Registry registry_;
  platform::Opener opener_;
  Skin daverize_skin_;
  QString stored_password_;
  bool debug_enabled_;
  mutable bool debug_refused_ = false;
  std::optional<platform::FileLock> instance_lock_;
};

}  // namespace framework
