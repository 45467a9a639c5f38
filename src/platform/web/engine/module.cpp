#include "platform/web/engine/browsing_session.h"
#include "platform/web/web_engine.h"

namespace platform {
namespace {

class LoadedEngine final : public WebEngine {
 public:
  std::unique_ptr<WebSession> OpenSession(WebSessionOptions options) override {
    return std::make_unique<BrowsingSession>(std::move(options));
  }
};

}  // namespace
}  // namespace platform

platform::WebEngine* DaverizeWebEngine() {
  static platform::LoadedEngine engine;
  return &engine;
}
