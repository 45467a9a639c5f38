// An INI file on disk. Every read sees the file as it is now, but it is parsed only once per change.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/files/file_changes.h"
#include "platform/files/ini_document.h"
#include "platform/files/path.h"

namespace platform {

struct IniOptions {
  std::optional<mode_t> mode;
  bool locked = false;       // several programs write it: a writer holds the lock file NAME.lock
  bool through_link = true;  // as SaveOptions has it
};

class IniFile {
 public:
  using Snapshot = std::shared_ptr<const IniDocument>;

  explicit IniFile(SuitePath path, IniOptions options = {}) : path_(std::move(path)), options_(options) {}
  explicit IniFile(Path path, IniOptions options = {}) : IniFile(SuitePath(std::move(path)), options) {}

  Path Location() const { return path_.Resolve(); }

  // A missing file is an empty document; an unreadable one is a failure.
  Result<Snapshot> Load() const;
  // For readers that can do without the file: a failure is a line on standard error and an empty document.
  Snapshot Read() const;
  std::optional<QString> ReadIniValue(const QString& section, const QString& key) const;

  // Any number of changes in one write, or none of them. An unchanged file is not written.
  Result<void> Edit(const std::function<Result<void>(IniDocument&)>& change);
  // As a step of `changes`: the new content waits under a hidden name and takes the file's place, to stand or fall
  // with the other steps. Not for a locked file, whose lock would have to outlive the call.
  Result<void> Edit(const std::function<Result<void>(IniDocument&)>& change, FileChanges& changes);
  Result<void> WriteIniValue(const QString& section, const QString& key, const QString& value);
  // Deletes the key; with no key the section; with no section the file. What is not there counts as deleted.
  Result<void> DeleteIniSetting(const QString& section, const QString& key = {});
  Result<void> WriteIniValue(const QString& section, const QString& key, const QString& value, FileChanges& changes);
  Result<void> DeleteIniSetting(const QString& section, const QString& key, FileChanges& changes);

 private:
  using Stamp = std::array<qint64, 3>;

  // Whether the file was missing when last looked for, and no folder on its way from the root has changed since.
  bool StillMissing() const;
  void RememberMissing(const Path& path) const;

  SuitePath path_;
  IniOptions options_;
  mutable Snapshot document_;
  mutable QByteArray bytes_;
  mutable std::optional<Stamp> stamp_;
  mutable std::vector<std::pair<Path, Stamp>> missing_from_;
};

}  // namespace platform
