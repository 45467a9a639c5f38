// What writing and reading zip archives have in common.
#pragma once

#include <functional>
#include <memory>

#include "science/item.h"

struct zip;

namespace science {

// Takes one line for the user about what was done or skipped.
using Report = std::function<void(const QString& line)>;

// Letting go of it writes nothing.
using Archive = std::unique_ptr<zip, void (*)(zip*)>;

// For reading.
Result<Archive> OpenArchive(const Path& file);

}  // namespace science
