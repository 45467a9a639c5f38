#include "platform/base/user.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

std::optional<UserAccount> ThisUser() {
  passwd entry{};
  passwd* found = nullptr;
  for (std::vector<char> buffer(1024); buffer.size() <= 1024 * 1024; buffer.resize(buffer.size() * 4)) {
    const int failure = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (failure == ERANGE) continue;
    if (failure != 0 || !found) return std::nullopt;
    return UserAccount{found->pw_name, found->pw_dir};
  }
  return std::nullopt;
}

}  // namespace platform
