// The registry: registry.ini beside the settings store, one section per key, named by its root and path.
//
//   [HKEY_CURRENT_USER\Software\Example]
//   Text=as it stands
//   Number=dword:000004d2
//   Bytes=hex:01,02
//   Expandable=expand:%HOME%
//   Awkward=text:dword:is only text here
#pragma once

#include <variant>

#include "platform/files/ini_file.h"

namespace platform {

enum RegRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

enum RegStatus { ERROR_UNREAD_TYPE = -1, ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_MORE_DATA = 234 };

using RegValue = std::variant<std::monostate, QString, qint32>;

// A key as it was when it was opened.
class RegKey {
 public:
  enum class Count { Values, Subkeys };

  // Reads text, a number, or up to four bytes as a number; otherwise `value` is left alone.
  RegStatus QueryRegValue(const QString& name, RegValue& value) const;
  qsizetype RegCountEntries(Count mode) const;
  QString RegEnumValueName(qsizetype index) const;
  // Expandable text too, unexpanded, and without leading blanks.
  QString RegValueAsText(const QString& name) const;

 private:
  friend class Registry;
  std::optional<QString> Stored(const QString& name) const;

  std::vector<IniDocument::Entry> values_;
  qsizetype subkey_count_ = 0;
};

inline constexpr auto kShellFolders = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)";

enum class ShellFolder { Personal, Appdata, Favorites, StartMenu, Recent, Startup };

class Registry {
 public:
  Registry(const Path& config_folder, Path suite_folder);

  std::optional<RegKey> RegOpenKeyRead(RegRoot root, const QString& path) const;
  // Text, or a number in decimal; "" for everything else.
  QString GetRegString(const QString& path, const QString& name, RegRoot root) const;
  // Text values, all in one write.
  Result<void> SaveRegValues(RegRoot root, const QString& path, const std::vector<IniDocument::Entry>& values);

  // The value of that name under the user's "Shell Folders" key, or its default. The folder is made when missing.
  Path Folder(ShellFolder folder) const;
  // Below the Appdata folder; it may be missing.
  Path QuickLaunchFolder() const;

 private:
  IniFile file_;
  Path suite_folder_;
};

}  // namespace platform
