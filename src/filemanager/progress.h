// How long work tells how far it has come.
#pragma once

#include <functional>

#include "platform/base/result.h"

namespace filemanager {

// Takes the share that is done, from 0 to 1. A failure stops the work, which returns it.
using Progress = std::function<Result<void>(double share)>;

inline Result<void> Unwatched(double) { return {}; }

inline double Share(qint64 done, qint64 total) { return done < total ? double(done) / double(total) : 1; }

}  // namespace filemanager
