// The order of the file view.
#pragma once

#include "filemanager/listing.h"

namespace filemanager {

// Ascending: drives, folders, then files, each by name without regard to case. Descending is the reverse, but below a
// root the parent entry stays in front.
void SortItems(Listing& listing, Qt::SortOrder order);

}  // namespace filemanager
