#include "platform/launch/desktop_tools.h"

#include "platform/launch/desktop_entry.h"
#include "platform/settings/folders.h"

namespace platform {

Result<void> StartFirstInstalled(ToolTable tools, const Path& folder) {
  const QStringList desktops = CurrentDesktops();
  std::stable_partition(tools.begin(), tools.end(),
                        [&](const DesktopTool& tool) { return desktops.contains(tool.desktop); });
  QStringList missing;
  for (const auto& [desktop, command] : tools) {
    if (const auto program = FindProgram(command.front())) {
      Arguments arguments(command.begin() + 1, command.end());
      std::ranges::replace(arguments, std::string("%f"), folder.native());
      return StartDetached(*program, arguments, HomeFolder());
    }
    missing.append(QString::fromStdString(command.front()));
  }
  return Error{"None of these tools is installed: " + missing.join(", "), ENOENT};
}

ToolTable DateAndTimeTools() {
  return {
      {"GNOME", {"gnome-control-center", "datetime"}},
      {"KDE", {"kcmshell5", "kcm_clock"}},
      {"LXQt", {"lxqt-admin-time"}},
      {"MATE", {"mate-time-admin"}},
      {"X-Cinnamon", {"cinnamon-settings", "calendar"}},
      {"", {"time-admin"}},
  };
}

ToolTable FileSearchTools() {
  return {
      {"XFCE", {"catfish", "--path", "%f"}},          {"KDE", {"kfind", "%f"}},
      {"MATE", {"mate-search-tool", "--path", "%f"}}, {"LXQt", {"pcmanfm-qt", "--find-files", "%f"}},
      {"LXDE", {"pcmanfm", "--find-files", "%f"}},
  };
}

}  // namespace platform
