// Where the organiser's records lie below the suite folder.
#pragma once

#include <QStringList>

#include "platform/files/path.h"

namespace records {

class DataFolders {
 public:
  // The kinds of record whose folder the user can choose in directories.ini.
  enum class Kind { Logbook, Notes, Todo };

  explicit DataFolders(const platform::SuitePath& program_dir) : program_dir_(program_dir) {}

  // Makes the folders, and gives directories.ini the keys that it lacks. Saves that a kill cut short in them are
  // finished or taken back first, and what that found for the user to know is added to `notes`.
  Result<void> Create(QStringList* notes = nullptr) const;

  platform::SuitePath AgendaFile() const { return Root() / "agenda.ini"; }
  platform::SuitePath CalendarFile() const { return Root() / "calendar.ini"; }
  platform::SuitePath OldStore() const { return program_dir_ / "tavlo-data.ini"; }
  platform::Path AddressFolder() const { return (Root() / "Addressbook").Resolve(); }
  platform::Path DefaultFolder(Kind kind) const;
  // What directories.ini says now; the default folder where it says nothing.
  platform::Path Folder(Kind kind) const;

 private:
  platform::SuitePath Root() const { return program_dir_ / "Tavlo"; }
  platform::SuitePath DirectoriesFile() const { return Root() / "directories.ini"; }
  QString DefaultValue(Kind kind) const;

  platform::SuitePath program_dir_;
};

}  // namespace records
