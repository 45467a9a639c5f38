// The applications that a menu should offer, from the desktop entries in the XDG data folders.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/descriptor.h"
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
  // By the name that masks them.
  using EntryFiles = std::map<std::string, Path>;

  void Collect(const Path& folder, const std::string& prefix, int depth, EntryFiles& files);

  const std::vector<Path> data_folders_;
  std::mutex mutex_;
  std::vector<Path> real_folders_;
  // Has something to read after any change in the folders. Closed when they could not all be watched.
  Descriptor changes_;
  List applications_;
};

}  // namespace platform
