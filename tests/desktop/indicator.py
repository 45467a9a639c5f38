"""indicator.py NAME PICTURE: an Ayatana indicator, which has a menu and nothing else. It prints what is picked."""

import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("AyatanaAppIndicator3", "0.1")
from gi.repository import AyatanaAppIndicator3 as Indicators
from gi.repository import GLib, Gtk

# On a busy machine the library can see the tray before it has its own bus connection; it complains, and never tries again.
start_over = lambda *_: os.execv(sys.executable, [sys.executable, *sys.argv])
GLib.log_set_handler("GLib-GIO", GLib.LogLevelFlags.LEVEL_CRITICAL, start_over)

name, picture = sys.argv[1:]
entry = Gtk.MenuItem(label="Pick me")
entry.connect("activate", lambda _: print("picked", flush=True))
menu = Gtk.Menu()
menu.append(entry)
menu.show_all()
indicator = Indicators.Indicator.new(name, picture, Indicators.IndicatorCategory.APPLICATION_STATUS)
indicator.set_title(name)
indicator.set_menu(menu)
indicator.set_status(Indicators.IndicatorStatus.ACTIVE)
print("shown", flush=True)
Gtk.main()
