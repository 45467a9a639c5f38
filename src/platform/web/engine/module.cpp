#include <QApplication>
#include <QQuickWindow>

#include "platform/web/engine/browsing_session.h"
#include "platform/web/engine/disk_documents.h"
#include "platform/web/engine/editing_page.h"
#include "platform/web/web_engine.h"

namespace platform {
namespace {

class LoadedEngine final : public WebEngine {
 public:
  LoadedEngine() {
    // This also spares a window that is on show from being made anew when its first page arrives.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
      QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    RegisterDiskScheme();
  }

  std::unique_ptr<WebSession> OpenSession(WebSessionOptions options) override {
    return std::make_unique<BrowsingSession>(std::move(options));
  }
  SealedPage* NewReader(QWidget* parent, LinkHandler link_clicked) override {
    return new ReadingPage(parent, std::move(link_clicked));
  }
  HtmlEditor* NewEditor(QWidget* parent, HtmlEditorEvents events) override {
    return new EditingPage(parent, std::move(events));
  }
};

}  // namespace
}  // namespace platform

platform::WebEngine* DaverizeWebEngine() {
  static platform::LoadedEngine engine;
  return &engine;
}
