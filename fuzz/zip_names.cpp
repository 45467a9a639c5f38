// Zip member names: whatever an archive calls its members, importing it writes nothing outside the chosen folder, makes
// no symbolic link and leaves no name that the suite keeps for its own files; and the files that are exported are
// listed under their own names.
#include <sys/stat.h>
#include <zip.h>

#include <QSet>

#include "fuzz.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "science/item_changes.h"
#include "science/unzip.h"
#include "science/zip_files.h"

using namespace science;

namespace {

constexpr qsizetype kMostMembers = 12;

// Every third member is a symbolic link that points out of the folder.
void MakeArchive(const Path& file, const QList<QByteArray>& names) {
  int code = 0;
  zip* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  fuzz::Require(archive, "an archive is made");
  static constexpr char kOutside[] = "../../outside";
  for (qsizetype index = 0; index < names.size(); ++index) {
    const bool link = index % 3 == 2;
    const QByteArray& name = names[index];
    zip_source_t* content = link ? zip_source_buffer(archive, kOutside, sizeof kOutside - 1, 0)
                                 : zip_source_buffer(archive, name.constData(), name.size(), 0);
    const zip_int64_t member = zip_file_add(archive, name.constData(), content, 0);
    if (member < 0) {
      zip_source_free(content);
    } else if (link) {
      zip_file_set_external_attributes(archive, member, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
  }
  fuzz::Require(zip_close(archive) == 0, "the archive is written");
}

void ImportInside(const Path& scratch) {
  const Path folder = scratch / "inside" / "folder";
  fuzz::Require(bool(platform::MakeFolder(folder)), "the folder is made");
  const auto members = ListMembers(scratch / "input.zip");
  fuzz::Require(bool(members), "the archive is listed");
  const UnzipQuestions ask{.replace = [](const QString&) { return Overwrite::Yes; },
                           .password = [](bool) { return ""; }};
  fuzz::Require(bool(UnzipArchive(scratch / "input.zip", *members, folder, ask, [](const QString&) {})),
                "the import runs");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) {
    fuzz::Require(!entry.is_symlink(), "no symbolic link is made");
    const Path relative = entry.path().lexically_relative(scratch);
    const bool expected = relative == "input.zip" || relative == "inside" || relative == "inside/folder" ||
                          relative.native().starts_with("inside/folder/");
    fuzz::Require(expected, "nothing is written outside the folder");
    const std::string name = entry.path().filename();
    fuzz::Require(!platform::IsLeftBySave(name) && !IsRecoveredName(QString::fromStdString(name)),
                  "no name of the suite's own files is left");
  }
}

void ExportAndList(const Path& scratch, const QList<QByteArray>& names) {
  const Path folder = scratch / "export";
  fuzz::Require(bool(platform::MakeFolder(folder)), "the export folder is made");
  Paths files;
  QSet<QString> expected;
  for (const QByteArray& name : names) {
    const bool plain = !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && name.isValidUtf8();
    if (!plain || expected.contains(QString::fromUtf8(name))) continue;
    files.push_back(folder / name.toStdString());
    fuzz::Require(bool(platform::SaveFile(files.back(), name, {.sync = false})), "a file to export is saved");
    expected.insert(QString::fromUtf8(name));
  }
  fuzz::Require(bool(ZipFiles(scratch / "output.zip", files, [](const QString&) {})), "the files are exported");
  if (files.empty()) return;
  const auto listed = ListMembers(scratch / "output.zip");
  fuzz::Require(listed && QSet<QString>(listed->begin(), listed->end()) == expected, "exported files keep their names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<QByteArray> names;
  for (const QByteArray& line : fuzz::Input(data, size).toByteArray().split('\n')) {
    if (names.size() == kMostMembers) break;
    const qsizetype end = line.indexOf('\0');
    names.append(end < 0 ? line : line.first(end));
  }
  const Path& scratch = fuzz::EmptyScratch();
  MakeArchive(scratch / "input.zip", names);
  ImportInside(scratch);
  std::filesystem::remove_all(scratch / "inside");
  ExportAndList(scratch, names);
  return 0;
}
