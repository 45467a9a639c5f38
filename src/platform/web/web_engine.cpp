#include "platform/web/web_engine.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include "platform/files/file_io.h"
#include "platform/settings/modules.h"

namespace platform {

void WebEngine::Prepare() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine and its renderers read the font settings when they start, and only from a file. One that the user
  // chose stays.
  const Path fonts = ModuleFile("web_engine").parent_path() / "fonts.conf";
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && FileExists(fonts)) qputenv("FONTCONFIG_FILE", fonts.c_str());
}

bool WebEngine::IsInstalled() { return FileExists(ModuleFile("web_engine")); }

Result<WebEngine*> WebEngine::Load() {
  // The engine would fill standard error with its switches and with whatever pages log, and on arriving it warns about
  // a graphics context that it then does without.
  const QString quiet = "qt.webenginecontext.info=false\njs=false";
  QLoggingCategory::setFilterRules(quiet + "\ndefault.warning=false");
  auto engine = LoadModule<WebEngine>("web_engine", "DaverizeWebEngine");
  QLoggingCategory::setFilterRules(quiet);
  return engine;
}

}  // namespace platform
