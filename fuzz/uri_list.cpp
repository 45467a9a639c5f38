// Dropped lists of addresses: any list gives full paths that the system can open, and a list of paths that is written
// reads back as the same paths.
#include "filemanager/uri_list.h"

#include "fuzz.h"

using filemanager::DecodeUriList;
using filemanager::EncodeUriList;
using platform::Path;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray list = fuzz::Input(data, size).toByteArray();
  const std::vector<Path> dropped = DecodeUriList(list);
  for (const Path& path : dropped) {
    fuzz::Require(path.native().starts_with('/'), "a dropped path is a full path");
    fuzz::Require(path.native().find('\0') == std::string::npos, "a dropped path holds no NUL");
  }
  fuzz::Require(DecodeUriList(EncodeUriList(dropped)) == dropped, "dropped paths are written and read back the same");

  // Between its NULs, the input is paths of any other bytes.
  std::vector<Path> paths;
  for (const QByteArray& line : list.split('\0')) paths.emplace_back('/' + line.toStdString());
  fuzz::Require(DecodeUriList(EncodeUriList(paths)) == paths, "any paths are written and read back the same");
  return 0;
}
