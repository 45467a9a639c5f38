// The start menu: the user's Start Menu folder merged with the common one. The common one is the installed
// applications by category, unless the registry names a folder for it.
#pragma once

#include "platform/launch/installed_applications.h"
#include "platform/settings/registry.h"
#include "shell/action_row.h"

namespace shell {

struct StartMenu {
  platform::Path StartMenuUser;
  platform::Path StartMenuCommon;
  platform::InstalledApplications::List applications;  // may be null

  // "[..]" below the top, then the folders in brackets, then the files. Of two with one name the user's is listed.
  ActionRows ListStartFolder(const platform::Path& folder) const;
};

StartMenu LoadStartMenu(const platform::Registry& registry, platform::InstalledApplications::List applications);

}  // namespace shell
