// Printing what a view shows.
#pragma once

#include <QWebEngineView>
#include <functional>

#include "platform/base/result.h"

namespace platform {

// Returns when the print dialog has closed. A failure comes later, and only while the view lives.
void PrintWithDialog(QWebEngineView& view, const std::function<void(const Error&)>& failed);

}  // namespace platform
