#include "science/zip_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <QSet>
#include <optional>

#include "platform/files/atomic_file.h"

namespace science {
namespace {

using platform::Descriptor;

constexpr int kLevel = 9;

Result<void> AddFile(zip* archive, const Path& file) {
  // A link leads out of the category, as a database restored with its links may do to the user's own files.
  struct stat status;
  if (lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return Error{FileName(file) + " (a symbolic link)"};
  // The library reads only while it writes, and would then give up the whole archive.
  TRY(platform::ReadFileStart(file, 1));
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

// The archive as the library sees it: read from the old file, and written through the one save routine, so that the old
// archive stays as it is until the new one takes its place, and a kill leaves nothing in sight.
class ArchiveFile {
 public:
  static Result<Archive> Open(const Path& file) {
    Descriptor old(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status = {};
    if (!old && errno != ENOENT) return platform::PathError(file);
    // A new archive reads as an empty one.
    if (old && fstat(old.Number(), &status) != 0) return platform::PathError(file);
    auto* state = new ArchiveFile(file, std::move(old), status.st_size);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&ArchiveFile::Call, state, &error);
    zip* archive = source ? zip_open_from_source(source, ZIP_CREATE, &error) : nullptr;
    if (!archive) {
      if (source) {
        zip_source_free(source);
      } else {
        delete state;
      }
      const QString reason = QString::fromUtf8(zip_error_strerror(&error));
      zip_error_fini(&error);
      return Error{platform::PathText(file) + ": " + reason};
    }
    return Archive(archive, zip_discard);
  }

 private:
  ArchiveFile(Path file, Descriptor old, zip_uint64_t size)
      : file_(std::move(file)), old_(std::move(old)), size_(size) {
    zip_error_init(&error_);
  }
  ~ArchiveFile() { zip_error_fini(&error_); }

  static zip_int64_t Call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<ArchiveFile*>(state)->Do(data, length, command);
  }

  zip_int64_t Failed(int zip_code, int system_code = errno) {
    zip_error_set(&error_, zip_code, system_code);
    return -1;
  }

  zip_int64_t Do(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
      case ZIP_SOURCE_OPEN: at_ = 0; return 0;
      case ZIP_SOURCE_READ: {
        if (!old_ || at_ >= size_) return 0;
        const ssize_t count = TEMP_FAILURE_RETRY(pread(old_.Number(), data, std::min(length, size_ - at_), at_));
        if (count < 0) return Failed(ZIP_ER_READ);
        at_ += count;
        return count;
      }
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        auto* facts = static_cast<zip_stat_t*>(data);
        zip_stat_init(facts);
        facts->size = size_;
        facts->valid |= ZIP_STAT_SIZE;
        return sizeof *facts;
      }
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(at_, size_, data, length, &error_);
        if (to < 0) return -1;
        at_ = to;
        return 0;
      }
      case ZIP_SOURCE_TELL: return at_;
      case ZIP_SOURCE_BEGIN_WRITE: {
        auto created = platform::AtomicFile::Create(file_);
        if (!created) return Failed(ZIP_ER_TMPOPEN, created.Failure().code);
        new_.emplace(created.Take());
        return 0;
      }
      case ZIP_SOURCE_WRITE: {
        const auto written = new_->Write({static_cast<const char*>(data), qsizetype(length)});
        return written ? zip_int64_t(length) : Failed(ZIP_ER_WRITE, written.Failure().code);
      }
      case ZIP_SOURCE_SEEK_WRITE: {
        const auto* seek = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &error_);
        if (!seek) return -1;
        if (lseek(new_->FileDescriptor(), seek->offset, seek->whence) < 0) return Failed(ZIP_ER_SEEK);
        return 0;
      }
      case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = lseek(new_->FileDescriptor(), 0, SEEK_CUR);
        return at < 0 ? Failed(ZIP_ER_TELL) : at;
      }
      case ZIP_SOURCE_COMMIT_WRITE: {
        const auto committed = new_->Commit();
        new_.reset();
        return committed ? 0 : Failed(ZIP_ER_WRITE, committed.Failure().code);
      }
      case ZIP_SOURCE_ROLLBACK_WRITE: new_.reset(); return 0;
      case ZIP_SOURCE_REMOVE:
        // An archive left without members is no archive.
        return unlink(file_.c_str()) == 0 || errno == ENOENT ? 0 : Failed(ZIP_ER_REMOVE);
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
      case ZIP_SOURCE_FREE: delete this; return 0;
      default: return Failed(ZIP_ER_OPNOTSUPP, 0);
    }
  }

  Path file_;
  Descriptor old_;
  zip_uint64_t size_;
  zip_uint64_t at_ = 0;
  std::optional<platform::AtomicFile> new_;
  zip_error_t error_;
};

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
  Archive archive = TRY(ArchiveFile::Open(archive_file));
  for (const Path& file : files) {
    if (const auto added = AddFile(archive.get(), file)) {
      progress.names << FileName(file);
    } else {
      report("skipped: " + added.Failure().message);
    }
  }

  zip_register_progress_callback_with_state(archive.get(), 0.001, Progress::Advance, nullptr, &progress);
  if (zip_close(archive.get()) != 0) {
    zip_error_t* error = zip_get_error(archive.get());
    const int code = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    if (code == ENOSPC || code == EDQUOT) return Error::FromCode(platform::PathText(archive_file), code);
    return Error{platform::PathText(archive_file) + ": " + zip_strerror(archive.get()), code};
  }
  // Closing has freed it.
  static_cast<void>(archive.release());
  report(QString("%1 of %2 files written to ").arg(progress.names.size()).arg(files.size()) +
         platform::PathText(archive_file));
  return {};
}

}  // namespace science
