#include "platform/media/media_engine.h"

#include <QLibrary>

#include "platform/settings/modules.h"

namespace platform {

Result<MediaEngine*> MediaEngine::Load() {
  // GStreamer examines all its plugins when it first starts. Left to the player, that would be on the window's thread.
  using Init = int (*)(int*, char***, void*);
  if (const auto init = reinterpret_cast<Init>(QLibrary::resolve("gstreamer-1.0", 0, "gst_init_check"))) {
    init(nullptr, nullptr, nullptr);
  }
  return LoadModule<MediaEngine>("media_engine", "DaverizeMediaEngine");
}

}  // namespace platform
