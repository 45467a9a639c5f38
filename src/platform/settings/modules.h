// The suite's modules: libraries that would slow every start, and so are loaded when they are first needed.
#pragma once

#include "platform/files/path.h"

namespace platform {

// lib/daverize/libNAME.so
Path ModuleFile(const QString& name);

// The module's function `symbol`. The module stays loaded until the program ends.
Result<QFunctionPointer> ResolveInModule(const QString& name, const char* symbol);

// Calls a module's entry point, which hands out the module's one object.
template <typename Interface>
Result<Interface*> LoadModule(const QString& name, const char* entry_point) {
  return reinterpret_cast<Interface* (*)()>(TRY(ResolveInModule(name, entry_point)))();
}

}  // namespace platform
