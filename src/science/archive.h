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

// For reading. What is no regular file is refused unread, so that a pipe of that name holds up nothing.
Result<Archive> OpenArchive(const Path& file);
// Why an archive cannot be read, said beside its name where archives are listed; nothing when it can.
QString DamageNote(const Path& file);

}  // namespace science
