// The toolkit's X11 connection, and the step from its logical pixels to the server's. For the platform layer only.
#pragma once

#include <QRect>

#include "platform/x11/connection.h"

namespace platform {

// Null when the toolkit is not running on X11.
std::unique_ptr<X11Connection> ToolkitConnection();

QRect ToServerPixels(const QRect& logical);
// By the scale of the primary screen.
QRect FromServerPixels(const QRect& native);

}  // namespace platform
