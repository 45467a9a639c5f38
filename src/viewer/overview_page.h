// The page that links every document of the tree: a sub-folder with its index.htm and its picture index.gif.
#pragma once

#include "platform/files/path.h"

namespace viewer {

inline constexpr auto kOverviewPage = "overview.htm";

// Makes the folder when it is missing.
Result<void> WriteOverviewPage(const platform::SuitePath& document_folder);

}  // namespace viewer
