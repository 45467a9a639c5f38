#include "platform/settings/folders.h"

#include <QList>
#include <QStandardPaths>

#include "platform/base/user.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

std::vector<Path> XdgFolders(const char* home_variable, const char* home_default, const char* list_variable,
                             const char* list_default) {
  const Path own = qgetenv(home_variable).toStdString();
  std::vector<Path> folders = {own.is_absolute() ? own : HomeFolder() / home_default};
  const QByteArray list =
      qEnvironmentVariableIsEmpty(list_variable) ? QByteArray(list_default) : qgetenv(list_variable);
  for (const QByteArray& folder : list.split(':')) {
    if (folder.startsWith('/')) folders.emplace_back(folder.toStdString());
  }
  return folders;
}

}  // namespace

Path HomeFolder() {
  if (!qEnvironmentVariableIsEmpty("HOME")) return qgetenv("HOME").toStdString();
  const auto user = ThisUser();
  return user ? user->home_folder : "/";
}

Path DocumentsFolder() {
  const Path documents = PathFromText(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  return IsFolder(documents) ? documents : HomeFolder();
}

Path ConfigFolder() { return XdgConfigFolders().front() / "daverize"; }

Path DefaultSuiteFolder() { return XdgDataFolders().front() / "daverize"; }

Path BinaryFolder() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

Path ShippedFolder() { return BinaryFolder().parent_path() / "share/daverize"; }

Path InThisHome(const Path& stored, const Path& own_default) {
  const auto names = [](const Path& path) {
    std::vector<Path> found;
    for (const Path& name : path.lexically_normal()) {
      if (!name.empty()) found.push_back(name);
    }
    return found;
  };
  const std::vector<Path> below =
      names(own_default.lexically_normal().lexically_relative(HomeFolder().lexically_normal()));
  if (below.empty() || below.front() == "." || below.front() == ".." || !below.front().native().starts_with('.'))
    return stored;
  const std::vector<Path> given = names(stored);
  if (!stored.is_absolute() || given.size() <= below.size() ||
      !std::equal(below.rbegin(), below.rend(), given.rbegin()))
    return stored;
  return own_default;
}

std::vector<Path> XdgConfigFolders() { return XdgFolders("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg"); }

std::vector<Path> XdgDataFolders() {
  return XdgFolders("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

}  // namespace platform
