// The applications that a menu should offer, from the desktop entries in the XDG data folders.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/files/path.h"

namespace platform {

struct InstalledApplication {
  QString category;  // in plain words: "Internet"
  QString name;      // unlike every other of its category
  Path entry;
};

class InstalledApplications {
 public:
  using List = std::shared_ptr<const std::vector<InstalledApplication>>;

  // In order of precedence: an entry masks those of the same name in later folders.
  explicit InstalledApplications(std::vector<Path> data_folders) : data_folders_(std::move(data_folders)) {}

  // The entries are read again only when one has come, gone or changed. Any thread may ask.
  List Current();

 private:
  struct EntryFile {
    std::string id;
    std::string path;
    qint64 changed;
    bool operator==(const EntryFile&) const = default;
  };

  static void Collect(const Path& folder, const std::string& prefix, int depth, std::vector<EntryFile>& files);
  static std::vector<InstalledApplication> Read(const std::vector<EntryFile>& files);

  const std::vector<Path> data_folders_;
  std::mutex mutex_;
  std::vector<EntryFile> files_;
  List applications_;
};

}  // namespace platform
