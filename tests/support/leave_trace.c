// A native program that leaves a file, named as it was started with ".ran" added, so that a test can tell that it ran.
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  char trace[PATH_MAX];
  if (argc < 1 || snprintf(trace, sizeof trace, "%s.ran", argv[0]) >= (int)sizeof trace) return 1;
  const int file = open(trace, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  return file < 0 || close(file) != 0;
}
