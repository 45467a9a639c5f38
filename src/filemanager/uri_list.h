// The text/uri-list form, in which dragged files travel between programs. Every byte of a path survives it.
#pragma once

#include <vector>

#include "platform/files/path.h"

namespace filemanager {

inline constexpr auto kUriListType = "text/uri-list";

QByteArray EncodeUriList(const std::vector<platform::Path>& paths);
// The files of this machine among the addresses; a path that holds a NUL is left out.
std::vector<platform::Path> DecodeUriList(const QByteArray& list);

}  // namespace filemanager
