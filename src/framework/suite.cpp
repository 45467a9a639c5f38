#include "framework/suite.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include "platform/base/log.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "platform/settings/folders.h"
#include "platform/settings/password.h"
#include "platform/settings/shipped_files.h"

namespace framework {

using platform::Path;
using platform::SuitePath;

namespace {

constexpr auto kDefaultTheme = R"(\Themes\Default\)";
constexpr auto kKnownContents = "Known contents";

// A key of the store cannot hold every character that a path can.
QString KeyOfFile(const QString& file) {
  return QString::fromLatin1(QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The store, which no theme reaches, keeps what the programs of the suite folder held from one start to the next, one
// line for each file.
platform::KnownContents KnownContentsIn(platform::SettingsStore& store, const platform::Clock& clock) {
  return {[&store](const QString& file) { return store.Read(kKnownContents, KeyOfFile(file)); },
          [&store](const QString& file, const QString& kept) {
            platform::WarnOnFailure(store.Write(kKnownContents, KeyOfFile(file), kept));
          },
          clock};
}

Path PrepareProgramDir(const QString& app_key, const SuiteOptions& options, const platform::SettingsStore& store,
                       QStringList& notes, std::optional<Error>& copy_failure) {
  // What a killed save left of the store, the registry or the suite's own files, and of any other save.
  for (const Path& folder : {options.config_folder, options.suite_folder}) notes += platform::TidyFolder(folder);
  notes += platform::TidyEverywhere();
  if (!options.shipped_folder.empty()) {
    const Result<void> copied = platform::InstallShippedFiles(options.shipped_folder, options.suite_folder);
    platform::WarnOnFailure(copied);
    if (!copied) copy_failure = copied.Failure();
  }
  const QString stored = app_key.isEmpty() ? QString() : store.Read("Default", "ProgramDir");
  if (stored.isEmpty()) return options.suite_folder;
  // The launcher writes the folder that it used, so a store copied with its home names the first home's.
  const Path folder = platform::InThisHome(SuitePath::FromText(stored).Resolve(), options.suite_folder);
  return platform::IsFolder(folder) ? folder : options.suite_folder;
}

// Without a theme a window would have no button to leave it by.
QString UsableThemeDir(const Path& program_dir, const QString& stored) {
  return !stored.isEmpty() && platform::IsFolder(SuitePath(program_dir, stored).Resolve()) ? stored : kDefaultTheme;
}

}  // namespace

Suite::Suite(QString app_key, SuiteOptions options)
    : app_key_(std::move(app_key)),
      options_(std::move(options)),
      store_(options_.config_folder),
      program_dir_(PrepareProgramDir(app_key_, options_, store_, start_notes_, copy_failure_)),
      theme_dir_(UsableThemeDir(program_dir_, store_.Read("Default", "ThemeDir"))),
      registry_(options_.config_folder, program_dir_),
      opener_(
          program_dir_, options_.binary_folder, [this] { return registry_.Folder(platform::ShellFolder::Recent); },
          [this]() -> Result<void> {
            if (!options_.desktop) return Error{"a program without a window shows no desktop"};
            return options_.desktop->ToggleShowingDesktop();
          },
          platform::Associations(), KnownContentsIn(store_, options_.clock)),
      daverize_skin_(ThemeFolder(), "daverize"),
      stored_password_(store_.Read("DEFAULT", "Password")),
      debug_enabled_(daverize_skin_.Switch("DEFAULT", "Debug").value_or(false)) {
  // A stored suite folder, and the skins' override files.
  if (program_dir_ != options_.suite_folder) start_notes_ += platform::TidyFolder(program_dir_);
  start_notes_ += platform::TidyFolder(ThemeFolder().Resolve());
}

bool Suite::LacksItsTheme() const {
  return copy_failure_ && program_dir_ == options_.suite_folder && !platform::HasFinishedCopy(program_dir_);
}

QString Suite::TitleOf(const QString& word) { return word.isEmpty() ? kSuiteName : kSuiteName + (" - " + word); }

Path Suite::ThemePreview() const { return (ProgramDir() / (theme_dir_.chopped(1) + ".bmp")).Resolve(); }

Skin Suite::ChooseSkin(int screen_width, const QString& section) const {
  if (app_key_.isEmpty()) return daverize_skin_;
  Skin for_width(ThemeFolder(), app_key_ + QString::number(screen_width));
  return for_width.ReadIniValue(section, "BackGround") ? for_width : Skin(ThemeFolder(), app_key_);
}

const QString& Suite::StoredPassword() {
  auto stored = store_.ReadStrictly("DEFAULT", "Password");
  if (stored) {
    stored_password_ = stored.Take();
  } else {
    platform::Warn("Error Retrieving Key: " + stored.Failure().message);
  }
  return stored_password_;
}

bool Suite::IsPassword(const QString& typed) { return platform::VerifyPassword(typed, StoredPassword()); }

Result<void> Suite::SavePassword(const QString& password) {
  const QString hash = TRY(platform::HashPassword(password));
  TRY(store_.Write("DEFAULT", "Password", hash));
  stored_password_ = hash;
  return {};
}

void Suite::PlaySkinSound(const QString& name) {
  if (name.isEmpty()) return;
  PlaySoundFile(SuitePath::IsFullPath(name) ? SuitePath::FromText(name).Resolve() : ThemeFile(name + ".wav"));
}

void Suite::PlaySoundFile(const Path& file) {
  if (!options_.desktop || !daverize_skin_.Switch("DEFAULT", "Sound").value_or(true)) return;
  if (platform::ReadFileStart(file, 1).ValueOr({}).isEmpty()) return;
  options_.desktop->PlaySound(file, daverize_skin_.Switch("DEFAULT", "Multiple").value_or(false));
}

void Suite::StopSounds() {
  if (options_.desktop) options_.desktop->StopSounds();
}

void Suite::WriteDebugLog(const QString& text) const {
  if (!debug_enabled_) return;
  const QString line = Clock()().toString("yyyy-MM-dd HH:mm:ss ") + app_key_ + ": " + text + "\r\n";
  // No byte-order mark: it would land in the middle of the file.
  const QByteArray bytes = platform::ToWindows1252(line).value_or(line.toUtf8());
  const Result<void> written = platform::AppendToFile((ProgramDir() / "debug.txt").Resolve(), bytes);
  if (!written && !debug_refused_) platform::WarnOnFailure(written);
  debug_refused_ = !written;
}

bool Suite::ClaimSingleInstance() {
  auto lock =
      platform::FileLock::TryAcquire(options_.config_folder / "running" / platform::PathFromText(ProgramWord()));
  if (lock) instance_lock_ = lock.Take();
  // A folder that cannot be written is no reason not to start.
  return lock || lock.Failure().code != EWOULDBLOCK;
}

bool Suite::IsRunning(const QString& word) const {
  const auto claims = platform::ListFiles(options_.config_folder / "running");
  if (!claims) return claims.Failure().code != ENOENT;
  const QRegularExpression claim('^' + QRegularExpression::escape(word) + R"((\.\d+)?$)",
                                 QRegularExpression::CaseInsensitiveOption);
  return std::ranges::any_of(*claims, [&](const platform::FolderEntry& file) {
    return claim.match(file.name).hasMatch() && platform::FileLock::IsHeld(file.path).ValueOr(true);
  });
}

int Suite::ClaimInstanceNumber() {
  for (int number = 0;; ++number) {
    const QString name = QString("%1.%2").arg(app_key_).arg(number);
    auto lock = platform::FileLock::TryAcquire(options_.config_folder / "running" / platform::PathFromText(name));
    if (lock) instance_lock_ = lock.Take();
    if (lock || lock.Failure().code != EWOULDBLOCK) return lock ? number : 0;
  }
}

}  // namespace framework
