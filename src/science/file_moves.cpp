#include "science/file_moves.h"

#include <QRandomGenerator>

#include "platform/base/log.h"
#include "platform/files/atomic_file.h"

namespace science {

using platform::WarnOnFailure;

FileMoves::~FileMoves() {
  for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
    WarnOnFailure(platform::RenameWithoutReplacing(move->second, move->first));
  }
  for (const Path& copy : copies_) WarnOnFailure(platform::RemoveFile(copy));
}

Result<void> FileMoves::Move(const Path& from, const Path& to) {
  TRY(platform::RenameWithoutReplacing(from, to));
  moves_.emplace_back(from, to);
  return {};
}

Result<Path> FileMoves::SetAside(const Path& file) {
  Path waiting = FreeName();
  if (const auto moved = Move(file, waiting); !moved) {
    return Error::FromCode(platform::PathText(file), moved.Failure().code);
  }
  return waiting;
}

Result<Path> FileMoves::CopyIn(const Path& source) {
  const Path copy = copies_.emplace_back(FreeName());
  std::error_code error;
  if (!std::filesystem::copy_file(source, copy, error)) {
    return Error::FromCode("Copying " + platform::PathText(source), error.value());
  }
  // A file from a read-only disc must not stay read-only here.
  std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
  platform::SyncToDisk(copy);
  return copy;
}

Result<void> FileMoves::Remove(const Path& file) {
  removed_.push_back(TRY(SetAside(file)));
  return {};
}

void FileMoves::Keep() {
  moves_.clear();
  copies_.clear();
  for (const Path& file : std::exchange(removed_, {})) WarnOnFailure(platform::RemoveFile(file));
  platform::SyncToDisk(folder_);
}

Path FileMoves::FreeName() const {
  return folder_ / (".moving-" + std::to_string(QRandomGenerator::system()->generate64()));
}

}  // namespace science
