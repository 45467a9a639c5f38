// The property sheet: a plain modal box.
#pragma once

#include <QWidget>

#include "filemanager/item.h"

namespace filemanager {

// Shows nothing when there is nothing at the path.
void ShowProperties(QWidget* parent, const Path& path);

}  // namespace filemanager
