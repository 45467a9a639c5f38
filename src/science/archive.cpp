#include "science/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include "platform/base/descriptor.h"

namespace science {
namespace {

// The reason alone, without the file's name.
Result<Archive> OpenRegularFile(const Path& file) {
  platform::Descriptor opened(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!opened) return Error{strerror(errno), errno};
  struct stat status;
  if (fstat(opened.Number(), &status) != 0) return Error{strerror(errno), errno};
  if (!S_ISREG(status.st_mode)) return Error{"not a file", EINVAL};
  fcntl(opened.Number(), F_SETFL, fcntl(opened.Number(), F_GETFL) & ~O_NONBLOCK);
  int code = 0;
  Archive archive(zip_fdopen(opened.Number(), 0, &code), zip_discard);
  if (archive) {
    opened.Release();
    return archive;
  }
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString reason = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return Error{reason};
}

}  // namespace

Result<Archive> OpenArchive(const Path& file) {
  auto archive = OpenRegularFile(file);
  if (!archive) return Error{platform::PathText(file) + ": " + archive.Failure().message, archive.Failure().code};
  return archive;
}

QString DamageNote(const Path& file) {
  const auto archive = OpenRegularFile(file);
  return archive ? QString() : " (damaged: " + archive.Failure().message + ')';
}

}  // namespace science
