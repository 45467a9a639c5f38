// A freedesktop.org desktop entry: the .desktop file by which an application or a link is described.
#pragma once

#include "platform/files/ini_file.h"
#include "platform/launch/process.h"

namespace platform {

// The names of the running desktop environment, as entries use them: "GNOME", "KDE", "XFCE".
QStringList CurrentDesktops();

class DesktopEntry {
 public:
  static Result<DesktopEntry> Load(const Path& file);

  // A key of the main group, with its escapes undone; "" when missing.
  QString Text(const QString& key) const;
  bool Flag(const QString& key) const { return Text(key) == "true"; }

  // In the user's language, where the entry has that.
  QString LocalText(const QString& key) const;
  QStringList List(const QString& key) const { return Text(key).split(';', Qt::SkipEmptyParts); }
  // False when `Hidden`, `OnlyShowIn`, `NotShowIn` or `TryExec` rule it out here.
  bool Applies() const;

  // The program and its arguments, with the field codes filled in from `documents`. Refused when a word holds a NUL,
  // which would end that argument early where the program is started.
  Result<Arguments> CommandLine(const Arguments& documents = {}) const;

 private:
  DesktopEntry(Path file, IniDocument document) : file_(std::move(file)), document_(std::move(document)) {}

  Path file_;
  IniDocument document_;
};

}  // namespace platform
