// Changes to several files that happen all together or not at all, even when their process is killed half way.
//
// Each step is written down in a record, a hidden file in the folder, before it is taken, and the record is locked
// while its process lives. The files that the changes set aside or bring in wait under hidden names that carry the
// record's number:
//
//   .changes-ID          the record: one line per step, "move FROM TO", "replace FROM TO", "keep FILE HIDDEN",
//                        "drop FILE", and a last line "done" once every step is taken; "mark TEXT" first where
//                        another store's commit decides (see Mark)
//   .moving-ID-N         set aside, copied in or kept: removed when the changes are done or taken back
//
// Whoever tidies the folder next (TidyFolder) takes back the steps of a record whose process died before "done", and
// finishes one that has it; then the files are all old or all new and nothing hidden is left of it.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/descriptor.h"
#include "platform/files/path.h"

namespace platform {

class FileChanges {
 public:
  // Hidden files lie in `folder`, so it must be on the same file system as every file that the steps rename.
  static Result<FileChanges> Begin(const Path& folder);
  FileChanges(FileChanges&&) = default;
  FileChanges& operator=(FileChanges&&) = delete;
  // Takes back every step unless Commit succeeded.
  ~FileChanges();

  // Never replaces a file.
  Result<void> Move(const Path& from, const Path& to);
  // The file or folder goes to a hidden name, which is given; it is removed when the changes are done.
  Result<Path> SetAside(const Path& file);
  // A copy under a hidden name, which is given; it is removed unless a step moves it elsewhere.
  Result<Path> CopyIn(const Path& source);
  // A free hidden name for a file that the caller makes, with the same fate as a copy.
  Path HiddenName();
  // `file` takes the content of `replacement` (a hidden file) in one step; taken back, it has its old content again.
  Result<void> Replace(const Path& file, const Path& replacement);
  // Removed once the changes are done, and not before: for a file on another file system, which cannot be set aside.
  Result<void> RemoveWhenDone(const Path& file);

  // For changes that stand or fall with a commit of another store, after the files' steps and before Commit: the text
  // lets the caller of TidyFolder tell whether that commit happened, for a record that its process left without "done".
  Result<void> Mark(QByteArrayView text);

  // After this the changes stand, and the record's last steps are taken.
  Result<void> Commit();
  // Commits after steps that succeeded, and else takes them back; where that fails too, the failure says so and names
  // the hidden file that holds the data.
  Result<void> Settle(const Result<void>& steps);
  // Neither commits nor takes back, for the next TidyFolder to settle by the mark.
  void Leave() { record_ = Descriptor(); }
  // Puts back what the steps changed. Where that fails, the failure names the hidden file that holds the data, and the
  // record stays for the next TidyFolder to try again.
  Result<void> TakeBack();

  struct Step {
    enum class Kind { Move, Replace, Keep, Drop } kind;
    Path a, b;
  };

 private:
  FileChanges(Path folder, std::string id, Descriptor record);
  Result<void> Record(Step step);

  Path folder_;
  std::string id_;
  Descriptor record_;  // empty once done or taken back
  std::vector<Step> steps_;
  int hidden_count_ = 0;
};

// Finishes or takes back what dead processes left half done in the folder, and removes their hidden files: records and
// their files, and the temporary files of the one save routine (atomic_file.h). What a running process holds is left.
// A record with a mark is settled only where `stands` is given: it tells from the mark whether the changes stand.
void TidyFolder(const Path& folder, const std::function<bool(const QByteArray& mark)>& stands = {});
// Whether a name is of the kind that TidyFolder settles, so that a lister can tell when to call it.
bool IsLeftBySave(const std::string& name);

}  // namespace platform
