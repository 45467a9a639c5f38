// The part of MailStore that makes, lists, renames and removes folders.

#include <sys/stat.h>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "platform/files/file_io.h"
#include "tavlo/mail/folder_files.h"
#include "tavlo/mail/mail_store.h"

namespace mail {

using namespace platform;

namespace {

constexpr auto kBlankPage =
    "<HTML><HEAD><TITLE>QORIN Daverize - TAVLO</TITLE></HEAD><BODY BGCOLOR=#000000></BODY></HTML>\r\n";
constexpr mode_t kPrivate = 0700;

Result<void> MakePrivateFolder(const Path& folder) {
  TRY(MakeFolder(folder, kPrivate));
  // It may be older than this rule. File systems without modes refuse, which is no reason to do without mail. A link
  // in its place leads to a folder that is not the suite's to change.
  if (struct stat status; lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    chmod(folder.c_str(), kPrivate);
  return {};
}

Result<void> MakeMailFolder(const Path& directory) {
  TRY(MakeFolder(directory));
  return FolderFiles(directory).Create();
}

}  // namespace

bool IsFixedFolder(const MailFolderId& folder) { return folder.size() == 1 && folder[0] >= u'0' && folder[0] <= u'3'; }

MailStore::MailStore(const SuitePath& program_dir)
    : base_((program_dir / "Email").Resolve()), temp_((program_dir / "EmailTemp").Resolve()) {}

Result<void> MailStore::InitEmail(QStringList* notes) const {
  TRY(MakePrivateFolder(base_));
  // A killed intake registered its mail only if the Inbox took it.
  const QStringList found =
      TidyFolder(base_, [this](const QByteArray& mark) { return LastNumber(kInbox).ValueOr(0) > mark.toLongLong(); });
  if (notes) *notes += found;
  // One folder that cannot be made does not hold up the others.
  Result<void> made = MakePrivateFolder(temp_);
  // What a killed forward left.
  EmptyEmailTemp();
  for (const char* folder : {kInbox, kOutbox, kSent, kDeleted}) {
    if (Result<void> one = MakeMailFolder(Directory(folder)); !one) made = one;
  }
  // A user's folder that was killed while it was made is made whole; one without any database is left as it is.
  for (const MailFolderId& folder : Folders()) {
    const FolderFiles files(Directory(folder));
    if (Result<void> one = IsFixedFolder(folder) || !files.AnyExists() ? Result<void>() : files.Create(); !one) {
      made = one;
    }
  }
  // Now that every database has been read, SQLite has rolled back their hot journals.
  for (const MailFolderId& folder : Folders()) FolderFiles(Directory(folder)).RemoveStaleSuperJournals();
  if (ReadFile(BlankPageFile()).ValueOr({}) != kBlankPage) TRY(SaveFile(BlankPageFile(), kBlankPage, {.sync = false}));
  return made;
}

Result<Path> MailStore::EmailTemp() const {
  struct stat status;
  if (lstat(temp_.c_str(), &status) != 0) return PathError(temp_);
  if (!S_ISDIR(status.st_mode)) return Error{PathText(temp_) + " is a link to another folder, or no folder", ENOTDIR};
  return temp_;
}

// A link in the folder's place leads to someone else's files: it is left, and so is all that it leads to.
void MailStore::EmptyEmailTemp() const {
  if (const Result<void> emptied = EmptyFolder(temp_); !emptied && emptied.Failure().code != ENOENT) {
    WarnOnFailure(emptied);
  }
}

std::vector<MailFolderId> MailStore::Folders() const {
  std::vector<MailFolderId> folders;
  for (const FolderEntry& entry : ListFolder(base_).ValueOr({})) {
    if (entry.is_folder) folders.push_back(entry.name);
  }
  return folders;
}

Result<void> MailStore::CheckNewName(const QString& name) const {
  const auto names = [&](const Path& file) { return EqualsIgnoringCase(name, PathText(file.filename())); };
  const bool taken = std::ranges::any_of(std::array{AccountFile(), RegisterFile(), PageFile(), BlankPageFile()}, names);
  // A folder whose name starts with a dot would never be listed.
  const bool plain = !name.startsWith('.') && !name.contains('/') && !name.contains('\\') && HeaderValue(name) == name;
  if (taken || !plain || name.trimmed().isEmpty() || IsFixedFolder(name)) {
    return Error{"\"" + name + "\" cannot be the name of a mail folder"};
  }
  return {};
}

Result<void> MailStore::NewMailFolder(const QString& name) const {
  TRY(CheckNewName(name));
  TRY(MakePrivateFolder(base_));
  return MakeMailFolder(Directory(name));
}

Result<void> MailStore::RenameMailFolder(const MailFolderId& folder, const QString& name) const {
  TRY(CheckNewName(name));
  return RenameWithoutReplacing(Directory(folder), Directory(name));
}

// The folder leaves the list in one step, and its files go after.
Result<void> MailStore::DeleteMailFolder(const MailFolderId& folder) const {
  const Path directory = Directory(folder);
  if (!IsFolder(directory)) return Error::FromCode(PathText(directory), ENOENT);
  // What is not mail stays, and with it the folder.
  const FolderFiles files(directory);
  for (const FolderEntry& entry : TRY(ListFolder(directory, DotNames::Included))) {
    const bool own = std::ranges::any_of(std::array{files.index, files.data, files.attachments}, [&](const Path& file) {
      return entry.path == file || entry.path.native() == file.native() + "-journal";
    });
    if (!own) return Error::FromCode(PathText(entry.path), ENOTEMPTY);
  }
  FileChanges changes = TRY(FileChanges::Begin(base_));
  const auto set_aside = changes.SetAside(directory);
  return changes.Settle(set_aside ? Result<void>() : set_aside.Failure());
}

}  // namespace mail
