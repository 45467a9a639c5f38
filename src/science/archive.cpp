#include "science/archive.h"

#include <zip.h>

namespace science {

Result<Archive> OpenArchive(const Path& file) {
  int code = 0;
  Archive archive(zip_open(file.c_str(), ZIP_RDONLY, &code), zip_discard);
  if (archive) return archive;
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString reason = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return Error{platform::PathText(file) + ": " + reason};
}

}  // namespace science
