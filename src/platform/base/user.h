// The account that the program runs as, from the password database.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct UserAccount {
  std::string login_name;
  std::string home_folder;
};

// Safe on any thread. Nothing where the database has no entry for the user.
std::optional<UserAccount> ThisUser();

}  // namespace platform
