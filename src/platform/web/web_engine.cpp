#include "platform/web/web_engine.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

#include "platform/settings/folders.h"

namespace platform {

void WebEngine::Prepare() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

Result<WebEngine*> WebEngine::Load() {
  // The engine would fill standard error with its switches and with whatever pages log.
  QLoggingCategory::setFilterRules("qt.webenginecontext.info=false\njs=false");
  QLibrary library(PathText(BinaryFolder().parent_path() / "lib/daverize/libweb_engine.so"));
  const auto entry = reinterpret_cast<decltype(&DaverizeWebEngine)>(library.resolve("DaverizeWebEngine"));
  if (!entry) return Error{library.errorString()};
  return entry();
}

}  // namespace platform
