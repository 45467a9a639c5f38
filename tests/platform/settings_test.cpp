#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>

#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "platform/settings/folders.h"
#include "platform/settings/password.h"
#include "platform/settings/shipped_files.h"
#include "support/support.h"

namespace platform {
namespace {

using test::Ok;

TEST(SettingsStore, TwentyProcessesWritingAtOnceLoseNoValue) {
  constexpr int kValues = 10;
  const test::Scratch scratch;
  SettingsStore store(scratch / "config");
  std::vector<pid_t> writers;
  while (writers.size() < 20) {
    const pid_t writer = fork();
    if (writer == 0) {
      for (int value = 0; value < kValues; ++value) {
        if (!store.Write(QString::number(getpid()), NumberedKey(value), "x")) _exit(1);
      }
      _exit(0);
    }
    writers.push_back(writer);
  }
  for (const pid_t writer : writers) waitpid(writer, nullptr, 0);
  for (const pid_t writer : writers) {
    for (int value = 0; value < kValues; ++value)
      EXPECT_EQ(store.Read(QString::number(writer), NumberedKey(value)), "x");
  }
  EXPECT_EQ(std::filesystem::status(store.Location()).permissions(), std::filesystem::perms(0600));
}

TEST(Password, IsSaltedAndMatchesOnlyItself) {
  const QString hash = *HashPassword("Sésame 1");
  EXPECT_NE(hash, *HashPassword("Sésame 1"));
  EXPECT_TRUE(VerifyPassword("Sésame 1", hash));
  EXPECT_TRUE(VerifyPassword("", ""));
  const std::pair<QString, QString> refused[] = {
      {"sésame 1", hash}, {"", hash}, {hash, hash}, {"x", ""}, {"clear", "clear"}};
  for (const auto& [typed, stored] : refused) EXPECT_FALSE(VerifyPassword(typed, stored)) << typed.toStdString();
}

TEST(Registry, ReadsEachTypeAndCountsValuesAndSubkeys) {
  const test::Scratch scratch;
  scratch.Write("registry.ini",
                "[HKEY_LOCAL_MACHINE\\Soft]\nn=dword:fffffffb\nb=hex:01,02\nbig=hex:01,02,03,04,05\ne=expand:%A%\n"
                "[HKEY_LOCAL_MACHINE\\Soft\\Sub\\Deep]\n");
  Registry registry(scratch.Folder(), scratch / "suite");
  ASSERT_TRUE(Ok(registry.SaveRegValues(HKEY_LOCAL_MACHINE, "soft", {{"t", "  a  "}, {"odd", "hex:1"}})));
  const std::pair<const char*, const char*> cases[] = {{"n", "-5"},    {"b", "513"},     {"big", ""}, {"e", ""},
                                                       {"T", "  a  "}, {"odd", "hex:1"}, {"none", ""}};
  for (const auto& [name, text] : cases) EXPECT_EQ(registry.GetRegString("Soft", name, HKEY_LOCAL_MACHINE), text);

  EXPECT_FALSE(registry.RegOpenKeyRead(HKEY_CURRENT_USER, "Soft"));
  const RegKey key = *registry.RegOpenKeyRead(HKEY_LOCAL_MACHINE, "Soft");
  EXPECT_EQ(key.RegCountEntries(RegKey::Count::Values), 6);
  EXPECT_EQ(key.RegCountEntries(RegKey::Count::Subkeys), 1);
  EXPECT_EQ(key.RegValueAsText(key.RegEnumValueName(4)), "a  ");
  EXPECT_EQ(key.RegValueAsText("e"), "%A%");
  EXPECT_EQ(registry.Folder(ShellFolder::StartMenu), scratch / "suite/Start Menu");
  EXPECT_TRUE(IsFolder(scratch / "suite/Start Menu"));
}

TEST(InThisHome, ReadsAnotherHomesDefaultOfTheSameLayoutAsThisHomesAndLeavesEveryOtherPath) {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", "/home/bea");
  const Path suite = "/home/bea/.local/share/daverize";
  const std::tuple<Path, Path, Path> cases[] = {
      {"/home/ann/.local/share/daverize", suite, suite},
      {"/home/ann/.local/share/daverize/", suite, suite},
      {"/srv/backup/home/ann/.local/share/daverize/Favorites", suite / "Favorites", suite / "Favorites"},
      {"/home/ann/.config/autostart", "/home/bea/.config/autostart", "/home/bea/.config/autostart"},
      {"/home/ann/.local/share/daverize", suite / "Favorites", "/home/ann/.local/share/daverize"},
      {"/home/ann/share/daverize", suite, "/home/ann/share/daverize"},
      {"/mnt/daverize", suite, "/mnt/daverize"},
      {".local/share/daverize", suite, ".local/share/daverize"},
      // Not below a hidden folder of the home: a folder of that name elsewhere is one that the user chose.
      {"/mnt/ann/Documents", "/home/bea/Documents", "/mnt/ann/Documents"},
      {"/home/ann/.local/share/daverize", "/data/daverize", "/home/ann/.local/share/daverize"},
  };
  for (const auto& [stored, own, read] : cases) EXPECT_EQ(InThisHome(stored, own), read) << stored << " " << own;
  qputenv("HOME", home);
}

TEST(ShippedFiles, AnUpgradeRenewsOnlyWhatTheUserLeftAlone) {
  const test::Scratch scratch;
  const auto ship = [&](const QByteArray& content, const QByteArrayList& names) {
    QByteArray list;
    for (const QByteArray& name : names) {
      scratch.Write(("shipped/" + name).constData(), content);
      list += QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  " + name + '\n';
    }
    scratch.Write("shipped/.shipped", list);
    EXPECT_TRUE(Ok(InstallShippedFiles(scratch / "shipped", scratch / "suite")));
  };
  ship("1", {"T/kept", "T/changed"});
  scratch.Write("suite/T/changed", "mine");
  scratch.Write("suite/T/ADDED", "mine");
  ship("2", {"T/kept", "T/changed", "T/added", "T/new"});
  const std::pair<const char*, const char*> files[] = {
      {"kept", "2"}, {"changed", "mine"}, {"ADDED", "mine"}, {"added", "(missing)"}, {"new", "2"}};
  for (const auto& [name, content] : files) EXPECT_EQ(scratch.Read(Path("suite/T") / name), content) << name;
}

TEST(ShippedFiles, DISABLED_Child) {
  const Path suite = test::KilledFolder();
  ASSERT_TRUE(Ok(InstallShippedFiles(suite.parent_path() / "shipped", suite)));
}

// The files lie in folders of their own, which no store tidies.
TEST(ShippedFiles, ACopyKilledAtAnyStepIsFinishedByTheNextStartAndLeavesNothingHidden) {
  const test::Scratch scratch;
  QByteArray list;
  for (const char* name : {"Themes/Default/a.skn", "Themes/Default/Explorer/b.png", "Guide/c.html"}) {
    scratch.Write(Path("shipped") / name, name);
    list += QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex() + "  " + name + '\n';
  }
  scratch.Write("shipped/.shipped", list);
  const Path suite = scratch / "suite";
  const int runs = test::KilledAtEachStep(
      "ShippedFiles.DISABLED_Child", suite, [&] { std::filesystem::remove_all(suite); },
      [&](int step, const std::string& call) {
        TidyEverywhere();
        std::vector<std::string> hidden = test::HiddenFiles(suite);
        std::erase_if(hidden, [](const std::string& name) { return name.starts_with(".shipped"); });
        EXPECT_EQ(hidden, std::vector<std::string>()) << step << ": " << call;
        ASSERT_TRUE(Ok(InstallShippedFiles(scratch / "shipped", suite)));
        EXPECT_EQ(scratch.Read("suite/Themes/Default/Explorer/b.png"), "Themes/Default/Explorer/b.png") << step;
      });
  EXPECT_GT(runs, 3);
}

}  // namespace
}  // namespace platform
