// The mail folders below the suite folder. Each is a directory with three databases: index.mdb, data.mdb and
// attachments.mdb. Nothing stays open between calls, and every change is all or nothing.
#pragma once

#include <QStringList>
#include <span>

#include "tavlo/mail/database.h"
#include "tavlo/mail/message.h"

namespace mail {

// "0" to "3", or the name of a folder that the user made.
using MailFolderId = QString;

inline constexpr auto kInbox = "0";
inline constexpr auto kOutbox = "1";
inline constexpr auto kSent = "2";
inline constexpr auto kDeleted = "3";

bool IsFixedFolder(const MailFolderId& folder);

class MailStore {
 public:
  explicit MailStore(const platform::SuitePath& program_dir);

  // Makes what is missing of the mail folder, the scratch folder and the four fixed folders. Changes that a kill cut
  // short in the mail folder are settled first, and what that found for the user to know is added to `notes`.
  Result<void> InitEmail(QStringList* notes = nullptr) const;

  platform::Path AccountFile() const { return FileBeside("accounts.ini"); }
  platform::Path RegisterFile() const { return FileBeside("incomming.ini"); }
  platform::Path PageFile() const { return FileBeside("tmp.html"); }
  platform::Path BlankPageFile() const { return FileBeside("qorin-daverize.html"); }
  // The composer's scratch folder. A link in its place leads to a folder that is not the suite's, which the composer
  // would fill and never empty: it is refused.
  Result<platform::Path> EmailTemp() const;
  void EmptyEmailTemp() const;

  // In order of name.
  std::vector<MailFolderId> Folders() const;
  Result<void> NewMailFolder(const QString& name) const;
  Result<void> RenameMailFolder(const MailFolderId& folder, const QString& name) const;
  Result<void> DeleteMailFolder(const MailFolderId& folder) const;

  // The message stored last comes first.
  Result<MessageRows> LoadMessageList(const MailFolderId& folder) const;
  enum class Content { WithoutAttachmentData, Whole };
  // What the folder lacks of the message stays empty.
  Result<Message> Read(const MailFolderId& folder, MessageId id, Content content) const;
  Result<void> MarkRead(const MailFolderId& folder, MessageId id) const;

  // Each text is let go once it is written, so that a long one is not held twice over.
  Result<void> Add(const MailFolderId& folder, std::vector<Message> messages, const QDateTime& now) const;
  // The number that the folder gave last, which only grows: it tells whether an Add went through.
  Result<qint64> LastNumber(const MailFolderId& folder) const;
  // They take the target's next numbers. A number that the index lacks is passed over.
  Result<void> MoveMessages(const MailFolderId& from, const MailFolderId& to, const std::vector<MessageId>& ids) const;
  Result<void> DeleteMessages(const MailFolderId& folder, const std::vector<MessageId>& ids) const;

 private:
  platform::Path FileBeside(const QString& name) const { return platform::SuitePath(base_, name).Resolve(); }
  platform::Path Directory(const MailFolderId& folder) const { return base_ / platform::PathFromText(folder); }
  Result<void> CheckNewName(const QString& name) const;
  Result<Database> OpenIndex(const MailFolderId& folder) const;
  // With the other two files attached as "data" and "files".
  Result<Database> OpenFolder(const MailFolderId& folder) const;

  platform::Path base_;
  platform::Path temp_;
};

}  // namespace mail
