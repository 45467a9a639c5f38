// The way to the web engine. Linking it would cost every start 115 ms and 52 MB, so it lives in a module (the folder
// "engine") that is loaded on first use, and programs see only abstract classes.
//
// Those classes report through functions, not signals: program and module would each have a meta-object of their own.
#pragma once

#include <memory>

#include "platform/web/sealed_page.h"
#include "platform/web/web_session.h"

namespace platform {

class WebEngine {
 public:
  // To be called before the application object is made; it costs about 40 ms. Without it pages are drawn without the
  // graphics card, which does for documents. It also gives the pages a face for the fonts that the suite's own pages
  // name.
  static void Prepare();
  static bool IsInstalled();
  // The module stays loaded, and the engine valid, until the program ends.
  static Result<WebEngine*> Load();

  // Only one running program can use a storage folder.
  virtual std::unique_ptr<WebSession> OpenSession(WebSessionOptions options) = 0;
  // Both belong to their parent.
  virtual SealedPage* NewReader(QWidget* parent, LinkHandler link_clicked) = 0;
  virtual HtmlEditor* NewEditor(QWidget* parent, HtmlEditorEvents events) = 0;

 protected:
  ~WebEngine() = default;
};

}  // namespace platform

// The module's one entry point.
extern "C" Q_DECL_EXPORT platform::WebEngine* DaverizeWebEngine();
