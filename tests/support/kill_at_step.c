// Loaded with LD_PRELOAD, this ends its process with SIGKILL at a chosen change of a name under a folder, so that a test
// can stop a save at each of its steps in turn.
//
//   KILL_UNDER=/folder     only names below it count
//   KILL_AT_STEP=N         the Nth such change is not made: the process dies instead (0 or unset: never)
//   KILL_STEPS_FILE=/file  each change, the fatal one too, first adds a line "N call path" to this file
//
// A step is a rename, a link, an unlink or a remove in any of their forms, or a folder removed.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_long steps;

// The full path of a name given relative to a folder's descriptor, or through one ("/proc/self/fd/N/name"), or as it
// stands.
static void FullPath(int folder, const char* name, char* full) {
  int through = 0, skipped = 0;
  if (sscanf(name, "/proc/self/fd/%d%n", &through, &skipped) == 1 && (name[skipped] == '/' || name[skipped] == 0)) {
    folder = through;
    name += skipped + (name[skipped] == '/');
  }
  if (name[0] == '/' || folder == AT_FDCWD) {
    if (name[0] == '/' || !getcwd(full, PATH_MAX)) full[0] = 0;
  } else {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    const ssize_t length = readlink(link, full, PATH_MAX - 1);
    full[length < 0 ? 0 : length] = 0;
  }
  if (name[0] != '/' && full[0]) strncat(full, "/", PATH_MAX - strlen(full) - 1);
  strncat(full, name, PATH_MAX - strlen(full) - 1);
}

static int IsUnder(const char* path) {
  const char* folder = getenv("KILL_UNDER");
  if (!folder || !folder[0]) return 0;
  const size_t length = strlen(folder);
  return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == 0);
}

static void Step(const char* call, int folder, const char* name, int other_folder, const char* other_name) {
  char path[PATH_MAX], other[PATH_MAX] = "";
  FullPath(folder, name, path);
  if (other_name) FullPath(other_folder, other_name, other);
  if (!IsUnder(path) && !(other_name && IsUnder(other))) return;
  const long step = atomic_fetch_add(&steps, 1) + 1;
  const char* log = getenv("KILL_STEPS_FILE");
  if (log && log[0]) {
    FILE* file = fopen(log, "a");
    if (file) {
      fprintf(file, "%ld %s %s%s%s\n", step, call, path, other_name ? " " : "", other);
      fclose(file);
    }
  }
  const char* fatal = getenv("KILL_AT_STEP");
  if (fatal && atol(fatal) == step) kill(getpid(), SIGKILL);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int rename(const char* from, const char* to) {
  Step("rename", AT_FDCWD, from, AT_FDCWD, to);
  return REAL(rename)(from, to);
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  Step("renameat", from_folder, from, to_folder, to);
  return REAL(renameat)(from_folder, from, to_folder, to);
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
  Step("renameat2", from_folder, from, to_folder, to);
  return REAL(renameat2)(from_folder, from, to_folder, to, flags);
}

int link(const char* from, const char* to) {
  Step("link", AT_FDCWD, from, AT_FDCWD, to);
  return REAL(link)(from, to);
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  Step("linkat", to_folder, to, to_folder, NULL);
  return REAL(linkat)(from_folder, from, to_folder, to, flags);
}

int symlink(const char* target, const char* name) {
  Step("symlink", AT_FDCWD, name, AT_FDCWD, NULL);
  return REAL(symlink)(target, name);
}

int unlink(const char* name) {
  Step("unlink", AT_FDCWD, name, AT_FDCWD, NULL);
  return REAL(unlink)(name);
}

int unlinkat(int folder, const char* name, int flags) {
  Step("unlinkat", folder, name, AT_FDCWD, NULL);
  return REAL(unlinkat)(folder, name, flags);
}

int remove(const char* name) {
  Step("remove", AT_FDCWD, name, AT_FDCWD, NULL);
  return REAL(remove)(name);
}

int rmdir(const char* name) {
  Step("rmdir", AT_FDCWD, name, AT_FDCWD, NULL);
  return REAL(rmdir)(name);
}
