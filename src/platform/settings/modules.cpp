#include "platform/settings/modules.h"

#include <QLibrary>

#include "platform/settings/folders.h"

namespace platform {

Result<QFunctionPointer> ResolveInModule(const QString& name, const char* symbol) {
  QLibrary library(PathText(BinaryFolder().parent_path()) + "/lib/daverize/lib" + name + ".so");
  if (const QFunctionPointer function = library.resolve(symbol)) return function;
  return Error{library.errorString()};
}

}  // namespace platform
