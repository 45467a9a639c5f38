// Changes to several files that happen all together or not at all, even when their process is killed half way.
//
// Each step is written down in a record before it is taken, and the record is locked while its process lives. Records
// are kept in a folder of the user's own that only the suite writes (RecordFolder), never beside the files, so nothing
// that a folder holds can pass for one. A record names each folder that its changes touch, by path and by device and
// inode, each hidden name that it gives out, and each step with the device and inode of the file that it moves:
//
//   folder PATH DEVICE INODE           a folder, numbered from 0 in the order of these lines
//   name F NAME                        a hidden name given out in folder F
//   move F NAME F NAME FILE            and "keep", "replace": the file that goes from the first name to the second
//   drop F NAME FILE                   removed once the changes are done
//   mark TEXT                          where another store's commit decides (see Mark)
//   done                               once every step is taken
//
// FILE is "DEVICE INODE BORN MODIFIED SIZE" (see Identity); a record of an earlier version has only DEVICE INODE there.
// Paths and names are percent-encoded, and a name is never "." or ".." and holds no slash. The files that the changes
// set aside or bring in wait under the hidden names `.moving-ID-N` in their folder; the one save routine's temporary is
// `.saving-ID` (atomic_file.h), with a record of its own unless the save is a step of a change of several files.
//
// Whoever tidies a folder next (TidyFolder) takes back the steps of a record whose process died before "done", and
// finishes one that has it; then the files are all old or all new and nothing hidden is left of it. Each of its steps
// is one rename or removal, after which the record still reads right, so a tidier that is killed too is followed by the
// next, which goes on from there; a replaced file's old content takes its name back over the new one. A file is moved
// or removed only while it is the very file that the step wrote down; one that the user has put in its place meanwhile
// stays, and so does one that a record of an earlier version cannot tell. A folder of a record is found by its path, or
// renamed beside it, by its device and inode, or through a link in its place that leads to that very folder; never in
// another folder put in its place. One that is found nowhere on its volume is lost: nothing is done there. Where it
// holds what the changes set aside, which only it can give back, the changes wait for it (WaitingChanges) until it is
// back or the user lets them go; else what its files left under hidden names elsewhere comes to sight under their own
// names. One whose volume is away waits, and its record with it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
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
  // A free hidden name for a file that the caller makes, with the same fate as a copy. Fails where the record cannot
  // name it, so that no file is made under a name that no tidier would remove.
  Result<Path> HiddenName();
  // The one save routine's temporary for a file that is saved as a step of these changes (SaveOptions::within), named
  // by this record. Inside a hidden folder of the changes it needs no name of its own, for it goes with the folder: so
  // a file there is saved before the folder is moved into place.
  Result<Path> TemporaryFor(const Path& target);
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
  // record stays for the next TidyFolder to try again. Where the user has put a newer file in the place of one that
  // the steps replaced, the newer file stays, the old content comes to sight beside it as NAME.old, and the failure
  // says where.
  Result<void> TakeBack();

  // A file as a step wrote it down: its device and inode, and what a new file that is given a freed inode number does
  // not keep: its birth where the file system tells it, the time of its last write and its size. A folder is known by
  // device, inode and birth, for every name made in it changes the rest.
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t born = 0;      // in nanoseconds, 0 where the file system tells none
    std::int64_t modified = 0;  // in nanoseconds, 0 for a folder
    std::int64_t size = -1;     // -1 for a folder
    // A step of a record of an earlier version wrote down no more than the inode, which may be another file's now.
    bool known = true;
    bool operator==(const Identity&) const = default;
  };
  struct Place {
    int folder = 0;
    std::string name;
    bool operator==(const Place&) const = default;
  };
  struct Step {
    enum class Kind { Move, Replace, Keep, Drop } kind;
    Place a, b;
    Identity what;
  };
  struct Folder {
    Path path;
    Identity identity;
  };
  struct Contents {
    std::vector<Folder> folders;
    std::vector<Place> names;
    std::vector<Step> steps;
    std::optional<QByteArray> mark;
    bool done = false;
  };

 private:
  friend class AtomicFile;
  FileChanges(Path folder, Descriptor records, std::string id, Descriptor record);
  Result<void> Write(const QByteArray& line);
  Result<Place> PlaceOf(const Path& file);
  Result<void> Record(Step step);
  Path PathOf(const Place& place) const;
  Result<Path> NameHidden(const Place& place);
  // The one save routine's temporary, with the same fate as a copy.
  Result<Path> TemporaryName() { return NameHidden({0, ".saving-" + id_}); }
  bool IsInOwnHiddenFolder(const Path& folder) const;
  Result<void> TakeBack(QStringList& notes);
  // Ends the record without a step taken back: for a temporary that has been renamed into place.
  void Forget();

  Path folder_;
  Descriptor records_;  // the record folder
  std::string id_;
  Descriptor record_;  // empty once done or taken back
  Contents contents_;
  std::vector<Descriptor> folders_;  // as numbered in the record
  std::vector<Path> spellings_;      // the same folders as the caller named them first
  int hidden_count_ = 0;
  std::optional<Error> broken_;  // a line that could not be written down, which no later step may outlive
};

// The folder of the user's that holds the records, made private on first use. It is opened one folder at a time from
// the root down, and refused unless every folder on the way is the user's or the system's and nobody else may rename
// what it holds, and the record folder itself is one that only the user can reach: so nobody can put a folder of
// theirs in its place. A link on the way that is the user's or the system's in such a folder is followed, and its way
// is held to the same rule; the suite's own `daverize/changes` are never links. Every use of the records goes through
// the open folder.
Result<Descriptor> OpenRecordFolder();

// Settles the records of dead processes that concern the folder, wherever it has moved since: finishes or takes back
// their steps, and removes the hidden files that they gave out, the one save routine's temporaries included. What a
// running process holds is left, and so is every file that no record claims, whatever its name. A record with a mark is
// settled only where `stands` is given: it tells from the mark whether the changes stand. Gives what the user is to be
// told: where a newer file of theirs kept a name that a change taken back had replaced, and where the old content is,
// and where a file of a lost folder came to sight.
QStringList TidyFolder(const Path& folder, const std::function<bool(const QByteArray& mark)>& stands = {});
// Settles the records of dead processes in every folder that is where they left it, or renamed beside it, so that a
// save into any folder leaves nothing behind after the next start. A record with a mark is left for its store's
// TidyFolder.
QStringList TidyEverywhere();
// A change of a dead process that waits for a folder of its own which is found neither where it was nor renamed beside
// it, and which holds what the change set aside: only that folder can give it back. Put back, or reached again through
// a link in its place, the folder is settled by the next start. The record is held while this lives, so that no other
// program asks about the same change meanwhile.
class WaitingChange {
 public:
  WaitingChange(Path folder, Descriptor records, std::string name, Descriptor record);
  const Path& Folder() const { return folder_; }
  // Ends the wait: what the change set aside in its folders that are found comes to sight under its own names, or
  // NAME.old, and the record goes. Gives what the user is to be told, and where the lost folder keeps what it holds.
  QStringList LetGo();

 private:
  Path folder_;
  Descriptor records_;
  std::string name_;
  Descriptor record_;
};
// The changes that wait so, after settling every other record that it can.
std::vector<WaitingChange> WaitingChanges();
// Whether a name is one that the suite reserves for its hidden files. A file of such a name that no record claims is
// someone else's: it is left alone, and never taken for a record.
bool IsLeftBySave(const std::string& name);
// Whether the folder holds a file of such a name, as a change there that is not settled yet leaves it. Since anyone may
// make such a name, this is only ever a reason to be more careful.
bool HoldsNamesLeftBySave(const Path& folder);

}  // namespace platform
