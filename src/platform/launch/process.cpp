#include "platform/launch/process.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <QList>
#include <csignal>

#include "platform/base/descriptor.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

bool IsExecutable(const Path& path) { return access(path.c_str(), X_OK) == 0 && !IsFolder(path); }

// What failed in the child, and why.
struct Report {
  bool in_folder = false;
  int code = 0;
};

// Runs between fork and exec, where nothing may allocate. The second fork leaves the program to init, so that nobody
// has to reap it. A program that cannot go into its folder does not start elsewhere, where its relative names would
// find other files.
[[noreturn]] void BecomeProgram(char* const* argv, const char* working_folder, int report) {
  setsid();
  const pid_t program = fork();
  if (program > 0) _exit(0);
  if (program == 0) {
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    (void)std::signal(SIGPIPE, SIG_DFL);
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    if (chdir(working_folder) != 0) {
      const Report failed{true, errno};
      _exit(write(report, &failed, sizeof failed) < 0 ? 2 : 1);
    }
    execv(argv[0], argv);
  }
  const Report failed{false, errno};
  _exit(write(report, &failed, sizeof failed) < 0 ? 2 : 1);
}

}  // namespace

std::optional<Path> FindProgram(const Path& name) {
  if (name.has_parent_path()) return IsExecutable(name) ? std::optional(name) : std::nullopt;
  // An address of any scheme, or a drive, is no program's name.
  if (name.native().find(':') != std::string::npos) return std::nullopt;
  for (const QByteArray& folder : qgetenv("PATH").split(':')) {
    Path path = folder.toStdString() / name;
    if (path.is_absolute() && IsExecutable(path)) return path;
  }
  return std::nullopt;
}

Result<void> StartDetached(const Path& program, const Arguments& arguments, const Path& working_folder) {
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return PathError(program);
  const Descriptor listening(ends[0]);
  Descriptor reporting(ends[1]);
  const pid_t child = fork();
  if (child < 0) return PathError(program);
  if (child == 0) BecomeProgram(argv.data(), working_folder.c_str(), reporting.Number());

  reporting = Descriptor();
  TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
  Report failed;
  if (TEMP_FAILURE_RETRY(read(listening.Number(), &failed, sizeof failed)) > 0)
    return Error::FromCode(PathText(failed.in_folder ? working_folder : program), failed.code);
  return {};
}

}  // namespace platform
