// The commands that the run box remembers. Each has a letter in the registry's RunMRU key, and `MRUList` holds the
// letters, newest first. A new command takes the oldest letter, so there are never more commands than letters.
#pragma once

#include <QStringList>

#include "platform/settings/registry.h"

namespace shell {

class RunHistory {
 public:
  // Makes the key, with the letters a to z, when it is missing.
  explicit RunHistory(platform::Registry& registry);

  // Newest first.
  QStringList LoadRunHistory() const;
  // One that is there already keeps its place.
  Result<void> Record(const QString& command);

 private:
  QString Read(const QString& name) const;
  QString RunMRUOrder() const;

  platform::Registry& registry_;
};

}  // namespace shell
