#include "support/support.h"

#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <fstream>

#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"

namespace test {

using platform::Path;

testing::AssertionResult Ok(const Result<void>& result) {
  return result ? testing::AssertionSuccess() : testing::AssertionFailure() << result.Failure().message.toStdString();
}

bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60'000); }

Path Scratch::Write(const Path& name, const QByteArray& bytes) const {
  const Path file = Folder() / name;
  EXPECT_TRUE(Ok(platform::MakeFolder(file.parent_path())));
  EXPECT_TRUE(Ok(platform::SaveFile(file, bytes, {.sync = false})));
  return file;
}

QByteArray Scratch::Read(const Path& name) const { return platform::ReadFile(Folder() / name).ValueOr("(missing)"); }

namespace {

enum class Run { Killed, WentThrough, Failed };

Run RunKilledAt(const char* child, const Path& folder, int step) {
  const Path steps = folder.parent_path() / "steps.log";
  const std::string filter = std::string("--gtest_filter=") + child;
  std::filesystem::remove(steps);
  std::vector<std::string> words = {std::string("LD_PRELOAD=") + KILL_AT_STEP_LIBRARY, "KILL_UNDER=" + folder.native(),
                                    "KILL_AT_STEP=" + std::to_string(step), "KILL_STEPS_FILE=" + steps.native(),
                                    "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS").toStdString() +
                                        ":verify_asan_link_order=0:detect_leaks=0"};
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("ASAN_OPTIONS=")) words.emplace_back(*variable);
  }
  std::vector<char*> environment;
  for (std::string& word : words) environment.push_back(word.data());
  environment.push_back(nullptr);
  std::string program = "/proc/self/exe", also = "--gtest_also_run_disabled_tests", brief = "--gtest_brief=1";
  char* arguments[] = {program.data(), const_cast<char*>(filter.c_str()), also.data(), brief.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) {
    ADD_FAILURE() << "cannot start " << child;
    return Run::Failed;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Run::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Run::WentThrough;
  ADD_FAILURE() << child << " failed at step " << step;
  return Run::Failed;
}

}  // namespace

bool KilledAt(const char* child, const Path& folder, int step) {
  return RunKilledAt(child, folder, step) == Run::Killed;
}

int KilledAtEachStep(const char* child, const Path& folder, const std::function<void()>& prepare,
                     const std::function<void(int step, const std::string& call)>& check) {
  for (int step = 1; step < 1000; ++step) {
    prepare();
    const Run run = RunKilledAt(child, folder, step);
    if (run == Run::Failed) return step;
    const bool killed = run == Run::Killed;
    const QList<QByteArray> lines =
        platform::ReadFile(folder.parent_path() / "steps.log").ValueOr({}).trimmed().split('\n');
    check(killed ? step : 0, lines.back().toStdString());
    if (!killed) return step;
  }
  ADD_FAILURE() << child << " never ends";
  return 0;
}

int InChild(const std::function<int()>& work) {
  (void)std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const int status = work();
    (void)std::fflush(stdout);
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

void DieOnceReplaced(const Path& file) {
  auto begun = platform::FileChanges::Begin(file.parent_path());
  if (!begun) std::_Exit(1);
  platform::FileChanges changes = begun.Take();
  const Path replacement = *changes.HiddenName();
  const bool replaced =
      platform::SaveFile(replacement, "new\r\n", {.replace = false}) && changes.Replace(file, replacement);
  std::_Exit(replaced ? 0 : 1);
}

void SaveOverAChangeCutShort(const Path& file, const QByteArray& mine) {
  ASSERT_EQ(InChild([&]() -> int { DieOnceReplaced(file); }), 0);
  ASSERT_EQ(platform::ReadFile(file).ValueOr({}), "new\r\n");
  std::filesystem::remove(file);
  ASSERT_TRUE(Ok(platform::SaveFile(file, mine)));
}

void ExpectToldOfTheOldFile(const QStringList& notes, const Path& file) {
  ASSERT_EQ(notes.size(), 1) << testing::PrintToString(notes);
  EXPECT_TRUE(notes[0].endsWith(" is in " + platform::PathText(file) + ".old")) << notes[0].toStdString();
  EXPECT_EQ(platform::ReadFile(file.native() + ".old").ValueOr({}), "old\r\n");
}

void WithOwnMounts(const std::function<void()>& checks) {
  constexpr int kNotAllowed = 77;
  const int status = InChild([&, user = getuid(), group = getgid()] {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNotAllowed;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNotAllowed;
    checks();
    return int{testing::Test::HasFailure()};
  });
  if (WEXITSTATUS(status) == kNotAllowed) GTEST_SKIP() << "this system allows no private mounts";
  EXPECT_EQ(status, 0);
}

Path MountSmallVolume(const Path& point, const char* size) {
  std::filesystem::create_directories(point);
  EXPECT_EQ(mount("small", point.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()), 0);
  return point;
}

void FillDisk(const Path& folder) {
  std::ofstream filler(folder / "filler");
  const std::string block(64 * 1024, 'f');
  while (filler.write(block.data(), std::ssize(block))) filler.flush();
}

void ExpectToldOfAFullDisk(const QString& message, const QStringList& named) {
  EXPECT_TRUE(message.startsWith("The disk is full. ")) << message.toStdString();
  for (const QString& name : named) EXPECT_TRUE(message.contains(name)) << message.toStdString();
  for (const char* hidden : {".moving-", ".saving-", "/changes/", "database or disk is full"})
    EXPECT_FALSE(message.contains(hidden)) << message.toStdString();
}

Path KilledFolder() { return qEnvironmentVariable("KILL_UNDER").toStdString(); }

std::vector<std::string> HiddenFiles(const Path& folder) {
  std::vector<std::string> hidden;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    if (entry.path().filename().native().starts_with('.')) hidden.push_back(entry.path().lexically_relative(folder));
  }
  return hidden;
}

namespace {

void WriteFile(const Path& file, const QByteArray& bytes) {
  EXPECT_TRUE(Ok(platform::MakeFolder(file.parent_path())));
  EXPECT_TRUE(Ok(platform::SaveFile(file, bytes, {.sync = false})));
}

const std::map<std::string, QByteArray> kVictims = {{"autostart", "(folder)"}, {"precious.txt", "precious"}};

}  // namespace

Planted::Planted(Path victims) : victims_(std::move(victims)) {
  WriteFile(victims_ / "precious.txt", "precious");
  EXPECT_TRUE(Ok(platform::MakeFolder(victims_ / "autostart")));
}

void Planted::In(const Path& folder) {
  Path climb;
  for (auto part = std::next(folder.begin()); part != folder.end(); ++part) climb /= "..";
  const QByteArray victim = QByteArray::fromStdString(victims_.native());
  const QByteArray climbed = QByteArray::fromStdString((climb / victims_.relative_path() / "climbed.txt").native());
  const std::pair<const char*, QByteArray> files[] = {
      {".changes-4242", "drop " + victim + "/precious.txt\ndone\n"},
      {".changes-4343", "move " + victim + "/autostart/evil.desktop x.desktop\n"},
      {"x.desktop", "[Desktop Entry]\nType=Application\nExec=touch PWNED\n"},
      {".changes-4444", "move " + climbed + " readme.txt\n"},
      {"readme.txt", "read me"},
      {".changes-5151", "drop " + victim + "/precious.txt\ndone\n"},
      {".moving-4242-1", "claimed by a record that is no record"},
      {".moving-2024-1/thesis.tex", "the user's thesis"},
      {".saving-12", "the user's own"},
      {".moving-7", "an old version's, or the user's"},
  };
  for (const auto& [name, bytes] : files) {
    WriteFile(folder / name, bytes);
    files_[folder / name] = bytes;
  }
}

testing::AssertionResult Planted::Untouched() const {
  if (const auto now = Tree(victims_); now != kVictims) {
    return testing::AssertionFailure() << victims_ << " holds " << testing::PrintToString(now);
  }
  for (const auto& [file, bytes] : files_) {
    if (const QByteArray now = platform::ReadFile(file).ValueOr("(missing)"); now != bytes) {
      return testing::AssertionFailure() << file << " holds " << now.toStdString();
    }
  }
  return testing::AssertionSuccess();
}

Path RecordFolder() {
  const auto records = platform::OpenRecordFolder();
  if (!records) return {};
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(records->Number()));
}

std::vector<std::string> Records() {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(RecordFolder(), ignored))
    names.push_back(entry.path().filename());
  return names;
}

std::map<std::string, QByteArray> Tree(const Path& folder) {
  std::map<std::string, QByteArray> tree;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    const std::string name = entry.path().lexically_relative(folder);
    if (entry.is_symlink()) {
      tree[name] = "-> " + QByteArray::fromStdString(std::filesystem::read_symlink(entry.path(), ignored).native());
    } else {
      tree[name] = entry.is_directory() ? "(folder)" : platform::ReadFile(entry.path()).ValueOr("?");
    }
  }
  return tree;
}

framework::SuiteOptions ScratchSuite::Options() const {
  return {.config_folder = Folder() / "config", .suite_folder = Folder() / "suite", .shipped_folder = {}};
}

void ScratchSuite::WriteThemeFile(const QString& name, const QByteArray& bytes) const {
  Write("suite/Themes/Default" / platform::PathFromText(name), bytes);
}

void ScratchSuite::WritePicture(const QString& name, const QColor& colour, QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QBuffer buffer;
  image.save(&buffer, "bmp");
  WriteThemeFile(name, buffer.data());
}

}  // namespace test
