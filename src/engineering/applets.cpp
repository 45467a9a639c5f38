#include "engineering/applets.h"

namespace engineering {

using platform::DesktopTool;

namespace {

DesktopTool Gnome(const char* panel) { return {"GNOME", {"gnome-control-center", panel}}; }
DesktopTool Kde(const char* module) { return {"KDE", {"kcmshell5", module}}; }
DesktopTool Xfce(const char* program) { return {"XFCE", {program}}; }
DesktopTool Lxqt(const char* program) { return {"LXQt", {program}}; }
DesktopTool Mate(const char* program) { return {"MATE", {program}}; }
DesktopTool Tool(const char* program) { return {"", {program}}; }

}  // namespace

std::vector<std::pair<QString, platform::ToolTable>> Applets() {
  return {
      // Data sources, hardware, software
      {"CP01", {Tool("iodbcadm-gtk")}},
      {"CP02", {Kde("kcm_devinfo"), Tool("hardinfo"), Tool("lshw-gtk")}},
      {"CP03",
       {{"GNOME", {"gnome-software"}}, {"KDE", {"plasma-discover"}}, Tool("synaptic-pkexec"), Tool("gpk-application")}},
      // Date and time, display, fonts
      {"CP04", platform::DateAndTimeTools()},
      {"CP05",
       {Gnome("display"), Kde("kcm_kscreen"), Xfce("xfce4-display-settings"), Lxqt("lxqt-config-monitor"),
        Mate("mate-display-properties"), Tool("arandr"), Tool("lxrandr")}},
      {"CP06", {{"GNOME", {"gnome-font-viewer"}}, Kde("kcm_fontinst"), Mate("mate-font-viewer"), Tool("font-manager")}},
      // Internet options, game controllers, keyboard
      {"CP07", {Gnome("network"), Kde("kcm_proxy"), Mate("mate-network-properties"), Tool("nm-connection-editor")}},
      {"CP08", {Kde("kcm_joystick"), Tool("jstest-gtk")}},
      {"CP09",
       {Gnome("keyboard"), Kde("kcm_keyboard"), Xfce("xfce4-keyboard-settings"), Lxqt("lxqt-config-input"),
        Mate("mate-keyboard-properties"), Tool("lxinput")}},
      // Modems, mouse, sound devices
      {"CP10", {Gnome("wwan"), Tool("modem-manager-gui"), Tool("nm-connection-editor")}},
      {"CP11",
       {Gnome("mouse"), Kde("kcm_mouse"), Xfce("xfce4-mouse-settings"), Lxqt("lxqt-config-input"),
        Mate("mate-mouse-properties"), Tool("lxinput")}},
      {"CP12",
       {Gnome("sound"),
        Kde("kcm_pulseaudio"),
        Lxqt("pavucontrol-qt"),
        Mate("mate-volume-control"),
        {"", {"pavucontrol", "--tab=5"}}}},
      // Network, users, power
      {"CP13",
       {Gnome("network"), Kde("kcm_networkmanagement"), Tool("nm-connection-editor"), Tool("cmst"),
        Tool("connman-gtk")}},
      {"CP14",
       {Gnome("user-accounts"), Kde("kcm_users"), Lxqt("lxqt-admin-user"), Mate("mate-user-admin"), Tool("users-admin"),
        Tool("mugshot")}},
      {"CP15",
       {Gnome("power"), Kde("kcm_powerdevilprofilesconfig"), Xfce("xfce4-power-manager-settings"),
        Lxqt("lxqt-config-powermanagement"), Mate("mate-power-preferences")}},
      // Printers, region and language, sound
      {"CP16", {Gnome("printers"), Kde("kcm_printer_manager"), Tool("system-config-printer")}},
      {"CP17", {Gnome("region"), Kde("kcm_regionandlang"), Lxqt("lxqt-config-locale")}},
      {"CP18",
       {Gnome("sound"), Kde("kcm_pulseaudio"), Lxqt("pavucontrol-qt"), Mate("mate-volume-control"),
        Tool("pavucontrol")}},
      // The system, telephony
      {"CP19",
       {Gnome("info-overview"),
        {"KDE", {"kinfocenter"}},
        Xfce("xfce4-about"),
        Mate("mate-system-monitor"),
        Tool("hardinfo")}},
      {"CP20", {{"GNOME", {"gnome-calls"}}, Tool("linphone"), Tool("twinkle")}},
  };
}

}  // namespace engineering
