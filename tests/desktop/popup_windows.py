"""popup_windows.py X,Y,W,H...: windows of another program that the window manager does not place, one for each
rectangle, shown in turn at each line on standard input. The first is a plain one, the others are tooltips."""

import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk

places = [[int(number) for number in place.split(",")] for place in sys.argv[1:]]


def show_next(*_):
    x, y, width, height = places.pop(0)
    window = Gtk.Window(type=Gtk.WindowType.POPUP)
    if shown:
        window.set_type_hint(Gdk.WindowTypeHint.TOOLTIP)
    window.move(x, y)
    window.set_default_size(width, height)
    window.show_all()
    shown.append(window)
    GLib.idle_add(lambda: print("shown", window.get_window().get_xid(), flush=True))
    return bool(places)


shown = []
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN, lambda channel, _: channel.readline() and show_next())
Gtk.main()
