#include "science/zip_files.h"

#include <sys/stat.h>
#include <zip.h>

#include <QSet>

#include "platform/files/atomic_file.h"

namespace science {
namespace {

constexpr int kLevel = 9;

Result<void> AddFile(zip* archive, const Path& file) {
  // The library reads only while it writes, and would then give up the whole archive.
  TRY(platform::ReadFileStart(file, 1));
  struct stat status;
  if (stat(file.c_str(), &status) != 0) return platform::PathError(file);

  zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
  const zip_int64_t member = source ? zip_file_add(archive, file.filename().c_str(), source, ZIP_FL_OVERWRITE) : -1;
  if (member < 0) {
    zip_source_free(source);
    return Error{FileName(file) + ": " + zip_strerror(archive)};
  }
  zip_set_file_compression(archive, member, ZIP_CM_DEFLATE, kLevel);
  zip_file_set_external_attributes(archive, member, 0, ZIP_OPSYS_UNIX, status.st_mode << 16);
  return {};
}

// Names the files in step with the writing.
struct Progress {
  const Report& report;
  QStringList names;
  qsizetype named = 0;

  static void Advance(zip*, double share, void* state) {
    auto& progress = *static_cast<Progress*>(state);
    while (progress.named < progress.names.size() && progress.named < share * progress.names.size()) {
      progress.report("adding: " + progress.names[progress.named++]);
    }
  }
};

}  // namespace

Result<Paths> FilesToExport(const Path& folder, const QStringList& text_files) {
  QSet<QString> stems;
  for (const QString& text_file : text_files) stems << Stem(text_file).toString().toCaseFolded();
  const auto wanted = [&](const QString& name) {
    for (qsizetype at = 0; at < name.size(); ++at) {
      if ((name[at] == '.' || name[at] == '-') && stems.contains(name.left(at))) return true;
    }
    return false;
  };

  Listing listing = TRY(platform::ListFiles(folder));
  SortInFolderOrder(listing);
  Paths files;
  for (auto& file : listing) {
    if (wanted(file.name.toCaseFolded())) files.push_back(std::move(file.path));
  }
  return files;
}

Result<void> ZipFiles(const Path& archive_file, const Paths& files, const Report& report) {
  if (files.empty()) return {};
  Progress progress{report};
  Archive archive = TRY(OpenArchive(archive_file, Access::CreateOrAdd));
  for (const Path& file : files) {
    if (const auto added = AddFile(archive.get(), file)) {
      progress.names << FileName(file);
    } else {
      report("skipped: " + added.Failure().message);
    }
  }

  zip_register_progress_callback_with_state(archive.get(), 0.001, Progress::Advance, nullptr, &progress);
  if (zip_close(archive.get()) != 0) {
    return Error{platform::PathText(archive_file) + ": " + zip_strerror(archive.get())};
  }
  // Closing has freed it.
  static_cast<void>(archive.release());
  platform::SyncToDisk(archive_file);
  report(QString("%1 of %2 files written to ").arg(progress.names.size()).arg(files.size()) +
         platform::PathText(archive_file));
  return {};
}

}  // namespace science
