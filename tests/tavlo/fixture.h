// A suite folder with the organiser's data folders in it.
#pragma once

#include "platform/files/file_io.h"
#include "support/support.h"
#include "tavlo/records/char_codes.h"
#include "tavlo/records/data_folders.h"

namespace test {

// "|" stands for the separator.
inline QString Fields(QString text) { return text.replace('|', '\1'); }
inline QByteArray Codes(const QString& text) { return records::TextToCodes(Fields(text)).toLatin1(); }

inline QByteArray Section(const QByteArray& name, const QStringList& entries) {
  QByteArray bytes = '[' + name + "]\r\nID=" + QByteArray::number(entries.size()) + "\r\n";
  for (int key = 1; key <= entries.size(); ++key) {
    bytes += QByteArray::number(key) + '=' + Codes(entries[key - 1]) + "\r\n";
  }
  return bytes;
}

struct Organiser : Scratch {
  using Contents = std::map<std::string, QByteArray>;

  Organiser() { EXPECT_TRUE(Ok(folders.Create())); }

  // Hidden files too, but not directories.ini, which names the scratch folder.
  Contents Files(const platform::Path& below = {}) const {
    Contents files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*this / below)) {
      const platform::Path& path = entry.path();
      if (platform::IsFolder(path) || path.filename() == "directories.ini") continue;
      files[path.lexically_relative(*this / below)] = *platform::ReadFile(path);
    }
    return files;
  }

  records::DataFolders folders{platform::SuitePath(Folder())};
};

}  // namespace test
