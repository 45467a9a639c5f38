#include "platform/web/web_engine.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include "platform/settings/modules.h"

namespace platform {

void WebEngine::Prepare() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

Result<WebEngine*> WebEngine::Load() {
  // The engine would fill standard error with its switches and with whatever pages log.
  QLoggingCategory::setFilterRules("qt.webenginecontext.info=false\njs=false");
  return LoadModule<WebEngine>("web_engine", "DaverizeWebEngine");
}

}  // namespace platform
