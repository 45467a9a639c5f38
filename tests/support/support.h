// What the tests share: scratch folders, a suite inside one, and readable failures.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>
#include <map>

#include "framework/suite.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << testing::PrintToString(bytes.toStdString()); }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace test {

// EXPECT_TRUE(Ok(result)) shows the reason of a failure.
testing::AssertionResult Ok(const Result<void>& result);

// Handles events until the condition holds; false when it never does.
bool Eventually(const std::function<bool()>& condition);

// A folder that goes with the object.
class Scratch {
 public:
  // The toolkit cannot remove a name that is not UTF-8.
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }

  platform::Path operator/(const platform::Path& name) const { return Folder() / name; }
  platform::Path Folder() const { return platform::PathFromText(folder_.path()); }

  // Makes missing folders on the way.
  platform::Path Write(const platform::Path& name, const QByteArray& bytes) const;
  QByteArray Read(const platform::Path& name) const;

 private:
  QTemporaryDir folder_;
};

// Runs the disabled test `child` ("Suite.DISABLED_Name") of this program in a process of its own, which dies by
// SIGKILL at its first change of a name under `folder`, then at its second, and so on, until a run goes through.
// `prepare` sets up the folder before each run; `check` is called after each, with the step at which it died (0 for the
// run that went through) and what that step was. The child finds the folder in KILL_UNDER. Gives the number of runs.
int KilledAtEachStep(const char* child, const platform::Path& folder, const std::function<void()>& prepare,
                     const std::function<void(int step, const std::string& call)>& check);
// One run of such a child, which dies at that step; whether it did.
bool KilledAt(const char* child, const platform::Path& folder, int step);
// The folder of a child of KilledAtEachStep.
platform::Path KilledFolder();

// Runs `work` in a child process and gives its wait status.
int InChild(const std::function<int()>& work);
// Runs the checks in a child where they may mount volumes that nobody else sees; skips the test where that is refused.
void WithOwnMounts(const std::function<void()>& checks);
// A tmpfs of that size, in WithOwnMounts: for a full disk.
platform::Path MountSmallVolume(const platform::Path& point, const char* size = "4m");
// Fills the disk of the folder to the last byte, with a file "filler" in it.
void FillDisk(const platform::Path& folder);
// First that the disk is full, then what the user knows, and never a hidden file's name, a record's or another
// program's words for it.
void ExpectToldOfAFullDisk(const QString& message, const QStringList& named);

// Every hidden name below the folder.
std::vector<std::string> HiddenFiles(const platform::Path& folder);

// Dies as another process's save of `file` would, once its new content "new\r\n" has taken the place of the old.
[[noreturn]] void DieOnceReplaced(const platform::Path& file);
// Such a save died in a child, then the user saved `mine` as `file` anew: tidying the folder keeps the user's file,
// brings the old content to sight beside it and says where.
void SaveOverAChangeCutShort(const platform::Path& file, const QByteArray& mine);
// The notes of that tidying, where `file` held "old\r\n" before the save: one, which names `file`.old, and that
// holds it.
void ExpectToldOfTheOldFile(const QStringList& notes, const platform::Path& file);
// The path of the user's record folder of changes, and the names of the records in it.
platform::Path RecordFolder();
std::vector<std::string> Records();

// What a folder from an archive, a stick or a download may hold to make a tidier act elsewhere, if it trusted the
// folder: records of the shape that the suite once kept beside the files, which drop a file under `victims`, bring one
// in from there as a start-up entry and send one out by climbing, and the user's own files of the suite's shapes.
class Planted {
 public:
  explicit Planted(platform::Path victims);
  void In(const platform::Path& folder);
  // Every planted file as it was, and nothing come to or gone from the victims' folder.
  testing::AssertionResult Untouched() const;

 private:
  platform::Path victims_;
  std::map<platform::Path, QByteArray> files_;
};
// Every file, folder and link below the folder, hidden ones too, with its content or where it leads.
std::map<std::string, QByteArray> Tree(const platform::Path& folder);

// A suite with an empty theme: the store in "config", the suite folder in "suite".
class ScratchSuite : public Scratch {
 public:
  framework::SuiteOptions Options() const;
  void WriteThemeFile(const QString& name, const QByteArray& bytes) const;
  void WritePicture(const QString& name, const QColor& colour, QSize size = {8, 8}) const;
};

}  // namespace test
