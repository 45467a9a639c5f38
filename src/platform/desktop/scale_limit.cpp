#include "platform/desktop/scale_limit.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

constexpr auto kScaleVariable = "QT_SCALE_FACTOR";

// Asked of a connection of its own, since the toolkit's does not exist yet. Null without an X display.
std::optional<QSize> ServerScreenSize() {
  int number = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &number);
  std::optional<QSize> size;
  if (!xcb_connection_has_error(connection)) {
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens)) {
      if (number-- == 0) size = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
    }
  }
  xcb_disconnect(connection);
  return size;
}

}  // namespace

ScaleLimit::ScaleLimit(QSize smallest) : asked_(qgetenv(kScaleVariable)) {
  bool readable = false;
  const double factor = asked_.toDouble(&readable);
  if (!readable || factor <= 1) return;
  const auto screen = ServerScreenSize();
  if (!screen) return;
  const double fitting =
      std::max(1.0, std::min(double(screen->width()) / smallest.width(), double(screen->height()) / smallest.height()));
  if (factor <= fitting) return;
  lowered_ = true;
  // Rounded down, so that the screen still holds `smallest`.
  qputenv(kScaleVariable, QByteArray::number(std::floor(fitting * 1000) / 1000));
}

void ScaleLimit::Restore() const {
  if (lowered_) qputenv(kScaleVariable, asked_);
}

}  // namespace platform
