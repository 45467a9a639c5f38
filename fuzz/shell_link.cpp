// Shortcut files: any file is read as a link with paths that the system can open, or refused; and a link that is
// written reads back the same.
#include "platform/launch/shell_link.h"

#include "fuzz.h"
#include "platform/base/text.h"
#include "platform/files/atomic_file.h"

using namespace platform;

namespace {

bool IsOpenable(const Path& path) { return path.native().find('\0') == std::string::npos; }

void WriteAndRead(const Path& file, const ShellLink& link) {
  if (!CreateShortcut(file, link, {.replace = true, .sync = false})) return;
  const auto read = ReadShortcut(file);
  fuzz::Require(read && *read == link, "a written link reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes = fuzz::Input(data, size);
  const Path& scratch = fuzz::EmptyScratch();
  fuzz::Require(bool(SaveFile(scratch / "input.lnk", bytes.toByteArray(), {.sync = false})), "the input is saved");
  if (const auto link = ReadShortcut(scratch / "input.lnk")) {
    fuzz::Require(!link->target.empty(), "a link has a target");
    for (const Path* path : {&link->target, &link->working_folder, &link->icon_path}) {
      fuzz::Require(IsOpenable(*path), "a path from a link holds no NUL");
    }
    WriteAndRead(scratch / "again.lnk", *link);
  }

  // Fields of a link cut from the input: the target is a full path of any bytes.
  const QByteArrayList fields = bytes.toByteArray().split('\n');
  const auto text = [&](qsizetype index) { return DecodeText(fields.value(index)); };
  ShellLink made{.target = Path("/" + QByteArray(fields.value(0)).replace('\0', '_').toStdString()),
                 .arguments = text(1),
                 .description = text(2),
                 .hotkey = static_cast<quint16>(size),
                 .show_command = static_cast<qint32>(fields.size()),
                 .icon_index = -static_cast<qint32>(size)};
  if (const QString folder = text(3); folder.startsWith('/') && !folder.contains(QChar()))
    made.working_folder = PathFromText(folder);
  WriteAndRead(scratch / "made.lnk", made);
  return 0;
}
