// Internet shortcuts: any file gives one line of address or none, and an address that is written reads back as it
// was, also where the opener reads it.
#include "browser/favorites.h"
#include "fuzz.h"
#include "platform/files/atomic_file.h"
#include "platform/files/ini_file.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes = fuzz::Input(data, size);
  const Path& scratch = fuzz::EmptyScratch();
  fuzz::Require(bool(SaveFile(scratch / "input.url", bytes.toByteArray(), {.sync = false})), "the input is saved");
  const QString read = browser::ReadUrlFile(scratch / "input.url");
  // Lines end in LF: a CR elsewhere is part of the line.
  fuzz::Require(!read.contains('\n'), "an address is one line");

  const QString address = SplitLines(DecodeText(bytes)).value(0);
  const Path written = scratch / "written.url";
  if (!browser::WriteUrlFile(written, address)) return 0;
  fuzz::Require(browser::ReadUrlFile(written) == address, "a written address reads back");
  fuzz::Require(IniFile(written).Read()->Value("InternetShortcut", "URL") == address, "the opener reads it too");
  return 0;
}
