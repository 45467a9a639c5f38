// Printing what a view shows.
#pragma once

#include <QWebEngineView>
#include <functional>

#include "platform/base/result.h"
#include "platform/web/engine/page_boxes.h"

namespace platform {

// Returns when the print dialog has closed, which stands as the page's boxes do. A failure, or what to tell of a file
// written, comes later, and only while the view lives.
void PrintWithDialog(QWebEngineView& view, PageBoxes& boxes, const std::function<void(const Error&)>& failed,
                     const std::function<void(const QString& text)>& tell);

}  // namespace platform
