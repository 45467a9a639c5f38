#include "platform/settings/modules.h"

#include <QLibrary>

#include "platform/settings/folders.h"

namespace platform {

Path ModuleFile(const QString& name) {
  return BinaryFolder().parent_path() / "lib/daverize" / PathFromText("lib" + name + ".so");
}

Result<QFunctionPointer> ResolveInModule(const QString& name, const char* symbol) {
  QLibrary library(PathText(ModuleFile(name)));
  const QFunctionPointer function = library.resolve(symbol);
  if (!function) return Error{library.errorString()};
  return function;
}

}  // namespace platform
