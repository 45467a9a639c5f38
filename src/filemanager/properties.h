// What the property sheet tells of a file, a folder or a drive.
#pragma once

#include "filemanager/item.h"

namespace filemanager {

struct Property {
  QString caption;
  QString value;
};

// Empty when there is nothing at the path.
std::vector<Property> PropertiesOf(const Path& path);

}  // namespace filemanager
