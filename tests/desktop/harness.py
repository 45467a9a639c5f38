"""Drives the real programs on the private desktop: xdotool clicks and types, AT-SPI reads the widgets from outside."""

import array
import configparser
import contextlib
import ctypes
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import wave
from pathlib import Path

if "DAVERIZE_PRIVATE_DESKTOP" not in os.environ:
    raise SystemExit("Run this through scripts/private-desktop, so that it cannot touch your own desktop and files.")

import pyatspi
from gi.repository import GLib

BUILD = Path(os.environ["DAVERIZE_BUILD"])
NAME = "QORIN Daverize"


def title(word):
    return f"{NAME} - {word}"


def until(condition, what=None, timeout=40):
    """Waits for the condition and returns its value."""
    deadline = time.monotonic() + timeout
    while True:
        # A widget or a file may be going away, or not be there yet.
        try:
            if value := condition():
                return value
        except (GLib.Error, FileNotFoundError):
            pass
        if time.monotonic() > deadline:
            raise AssertionError(f"never happened: {what or condition}")
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.02)


def run(*command, **options):
    return subprocess.run([str(word) for word in command], capture_output=True, text=True, **options).stdout.strip()


def family(pid):
    """The process and all its descendants."""
    children = [int(child) for file in Path(f"/proc/{pid}/task").glob("*/children") for child in file.read_text().split()]
    return {pid}.union(*map(family, children))


def xdo(*words):
    return run("xdotool", *words)


def press(*keys):
    xdo("key", "--delay", 20, *keys)


def type_text(text):
    xdo("type", "--delay", 12 if text.isascii() else 80, "--", text.replace("\n", "\r"))


def click_at(x, y, button=1, times=1):
    xdo("mousemove", x, y, "click", "--repeat", times, "--delay", 30, button)


def drag(start, end):
    xdo("mousemove", *start, "mousedown", 1)
    for step in range(1, 9):
        xdo("mousemove", *(a + (b - a) * step // 8 for a, b in zip(start, end)), "sleep", 0.02)
    xdo("mouseup", 1)


def screenshot(path):
    run("import", "-window", "root", path)


def pixel(x, y):
    colour = run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", 8, "txt:-")
    return tuple(bytes.fromhex(re.search(r"#(\w{6})", colour.splitlines()[-1])[1]))


def window_ids(caption):
    """The X windows on show with exactly this caption."""
    return [int(id) for id in xdo("search", "--onlyvisible", "--name", f"^{re.escape(caption)}$").split()]


def window_id(caption):
    return until(lambda: window_ids(caption), f"a window {caption}")[0]


def geometry(window):
    return geometry_in(run("xwininfo", "-id", window))


def geometry_in(text):
    """Left, top, width and height in what xwininfo said of a window."""
    names = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
    return tuple(int(re.search(name + r": +(-?\d+)", text)[1]) for name in names)


def xprop(window, name):
    return run("xprop", *(["-id", window] if window else ["-root"]), name).partition("= ")[2]


def work_area():
    return tuple(int(number) for number in xprop(None, "_NET_WORKAREA").split(", ")[:4])


def set_screen(width, height):
    """Gives the screen another size, no larger than the one it started with; a program started after it sees that."""
    mode = f"{width}x{height}"
    screens = run("xrandr")
    output = re.search(r"^(\S+) connected", screens, re.M)[1]
    if not re.search(rf"^ +{mode} ", screens, re.M):
        run("xrandr", "--newmode", mode, 0, width, 0, 0, 0, height, 0, 0, 0)
        run("xrandr", "--addmode", output, mode)
    run("xrandr", "--output", output, "--mode", mode)
    until(lambda: work_area()[2:] == (width, height), f"a screen of {mode}")


class Element:
    """A widget. A skin button is named by its command, any other skin element by its entry's name."""

    def __init__(self, node):
        self.node = node

    name = property(lambda self: self.node.name)
    role = property(lambda self: self.node.getRoleName())
    text = property(lambda self: self.node.queryText().getText(0, -1))
    rect = property(lambda self: tuple(self.node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))

    @property
    def centre(self):
        x, y, width, height = self.rect
        return x + width // 2, y + height // 2

    def has(self, state):
        """has("focused"), has("selected"), has("checked"), has("enabled")"""
        self.node.clearCache()
        return self.node.getState().contains(getattr(pyatspi, "STATE_" + state.upper()))

    def children(self):
        self.node.clearCache()
        return [Element(child) for child in self.node if child]

    def all(self, name=None, role=None):
        """The widgets on show below this one. The rows of lists are not searched: see rows() and row()."""
        found = []
        for child in self.children():
            if not child.has("showing"):
                continue
            if name in (None, child.name) and role in (None, child.role):
                found.append(child)
            if child.role not in ("list", "table", "tree"):
                found += child.all(name, role)
        return found

    def find(self, name=None, role=None):
        return until(lambda: self.all(name, role), f"a widget {name or role}")[0]

    def rows(self):
        return [child.name for child in self.children()]

    def row(self, part):
        """The first row or cell whose text holds `part`."""
        return until(lambda: [child for child in self.children() if part in child.name], f"a row {part}")[0]

    def hover(self):
        xdo("mousemove", *self.centre)

    def click(self, name=None, button=1, times=1):
        """Clicks this widget, or the one of that name below it."""
        click_at(*(self.find(name) if name else self).centre, button, times)

    def fill(self, text):
        self.click()
        until(lambda: self.has("focused"), f"the focus in {self.name}")
        press("ctrl+a", "BackSpace")
        type_text(text)


def popup_menu(name, show):
    """The menu that `show` pops up. A pop-up menu is no child of its program's widgets: it is caught as it shows."""
    shown = []

    def heard(event):
        if event.detail1 and event.source.getRoleName() == "popup menu" and event.source.name == name:
            shown.append(Element(event.source))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    try:
        show()
        return until(lambda: shown, f"the menu {name}")[-1]
    finally:
        pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")


def windows(caption):
    desktop = Element(pyatspi.Registry.getDesktop(0))
    return [top for program in desktop.children() for top in program.children() if top.name == caption and top.has("showing")]


def window(caption, active=True):
    """Waits until a window of any program is on screen and, unless told otherwise, has the keyboard."""
    window_id(caption)
    ready = lambda: [top for top in windows(caption) if not active or top.has("active")]
    return until(ready, f"the window {caption}")[0]


def message_box(part):
    """Waits for a plain box that shows `part`."""
    desktop = Element(pyatspi.Registry.getDesktop(0))

    def boxes():
        tops = [top for program in desktop.children() for top in program.children() if top.has("active")]
        return [top for top in tops if any(part in label.name for label in top.all(role="label"))]

    return until(boxes, f"a box saying {part}")[0]


class Recording:
    """Listens to the null sink."""

    RATE = 22050

    def __init__(self, path):
        self.path = path
        command = ["parec", "-d", "out.monitor", "--format=s16le", f"--rate={self.RATE}", "--channels=1", "--latency-msec=20"]
        with path.open("wb") as file:
            self.process = subprocess.Popen(command, stdout=file)
        until(lambda: path.stat().st_size, "the recording")

    def sounds(self, floor=8):
        """The length in seconds of each stretch of sound so far; 50 ms of silence ends one."""
        data = self.path.read_bytes()
        stretches = []
        for at, sample in enumerate(array.array("h", data[: len(data) // 2 * 2])):
            if abs(sample) < floor:
                continue
            if not stretches or at - stretches[-1][1] > self.RATE // 20:
                stretches.append([at, at])
            stretches[-1][1] = at
        return [(end - start) / self.RATE for start, end in stretches]


class Program(subprocess.Popen):
    log = None

    def output(self):
        return self.log.read_text(errors="replace")

    def ends(self):
        until(lambda: self.poll() is not None, f"the end of {self.args[0]}")
        assert self.returncode == 0, self.output()


class Suite:
    """A home folder of its own with the default theme in it. On leaving, whatever was started from it is ended."""

    def __init__(self, scratch):
        self.scratch = Path(scratch)
        self.home = self.scratch / "home"
        self.folder = self.home / ".local/share/daverize"
        self.theme = self.folder / "Themes/Default"
        self.store = self.home / ".config/daverize/settings.ini"
        self.env = {**os.environ, "HOME": str(self.home)}
        self.programs = []
        self.recordings = []
        shutil.copytree(BUILD / "share/daverize", self.folder)
        self.store.parent.mkdir(parents=True)
        # Programs that ours start detach themselves; as their reaper we can still find and end them.
        set_child_subreaper = 36
        ctypes.CDLL(None).prctl(set_child_subreaper, 1)
        self.strangers = self._children()
        xdo("mousemove", 0, 0)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        crashes = (-signal.SIGSEGV, -signal.SIGABRT, -signal.SIGBUS, -signal.SIGFPE, -signal.SIGILL)
        crashed = [program.args for program in self.programs if program.poll() in crashes]
        while ours := self._children() - self.strangers:
            for pid in ours:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
        for program in self.programs:
            if output := program.output():
                print(program.args, output, sep="\n", file=sys.stderr)
        until(lambda: not run("wmctrl", "-l"), "an empty desktop")
        assert not crashed

    @staticmethod
    def _children():
        return {int(pid) for file in Path("/proc/self/task").glob("*/children") for pid in file.read_text().split()}

    def running(self):
        """The suite's programs that were started from here, directly or not, and have not ended."""
        states = (Path(f"/proc/{pid}/stat").read_text() for pid in self._children() - self.strangers)
        return [state for state in states if "(daverize" in state and ") Z " not in state]

    def start(self, program, *arguments, env=None, **options):
        """A program of the suite by its name, or any other."""
        own = BUILD / "bin" / program
        log = self.scratch / f"{len(self.programs)}.log"
        with log.open("wb") as file:
            command = [str(own if own.exists() else program), *map(str, arguments)]
            started = Program(command, env={**self.env, **(env or {})}, stdout=file, stderr=file, **options)
        started.log = log
        self.programs.append(started)
        return started

    def record(self):
        self.recordings.append(Recording(self.scratch / f"{len(self.recordings)}.raw"))
        return self.recordings[-1]

    def listen(self):
        """Starts the voice program and waits until it has the microphone."""
        voice = self.start("daverize-vocara")
        until(lambda: "Voice commands" in run("pactl", "list", "source-outputs"), "the voice program listening")
        return voice

    def say(self, text, pause=0.8):
        """Speaks into the null sink, with silence before and after."""
        speech = self.scratch / "speech.wav"
        run("flite", "-voice", "rms", "-t", text, "-o", speech)
        silence = bytes(int(16000 * pause) * 2)
        with wave.open(str(speech)) as file:
            samples = silence + file.readframes(file.getnframes()) + silence
        subprocess.run(["pacat", "--format=s16le", "--rate=16000", "--channels=1"], input=samples)

    def setting(self, section, name):
        return read_ini(self.store, section, name)

    def set_setting(self, section, name, value):
        with open(f"{self.store}.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            write_ini(self.store, section, name, value)

    def set_password(self, password):
        self.set_setting("Default", "Password", run("openssl", "passwd", "-6", "-stdin", input=password))

    def set_skin(self, file, section, **values):
        for key, value in values.items():
            write_ini(self.theme / file, section, key, value)

    def on_small_volume(self, program, then="", first_start=False):
        """A command that runs the program with the suite folder copied onto a small volume in a mount namespace of
        its own; the shell command `then` runs after it in the volume's folder, while that is still there. Gives the
        command and the folder, which from outside is reached through /proc/PID/root. For a first start the volume is
        empty and too small for the shipped files, and the program is to be given it as XDG_DATA_HOME."""
        small = self.scratch / "small"
        small.mkdir()
        if first_start:
            prepare = f'mount -t tmpfs -o size=2m small "{small}"'
        else:
            self.set_setting("Default", "ProgramDir", small)
            prepare = f'mount -t tmpfs -o size=24m small "{small}" && cp -a "{self.folder}/." "{small}"'
        script = f'{prepare} || exit 1; "{BUILD / "bin" / program}"; ended=$?; cd "{small}" && {then or ":"}; exit $ended'
        return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script], small

    def use_desktop_area(self):
        """Programs then stand where the launcher would put them."""
        self.set_setting("General", "Running", "True")
        width, height = map(int, xdo("getdisplaygeometry").split())
        for name, value in dict(Left=8, Top=48, Right=width - 8, Bottom=height - 40).items():
            self.set_setting("Screen", name, value)


def stand_in_launcher(suite):
    """A copy of the launcher for which scripts that only note their start (see started()) stand for the programs that it
    starts; gives its path."""
    programs = suite.scratch / "bin"
    programs.mkdir()
    shutil.copy(BUILD / "bin/daverize", programs)
    (suite.scratch / "share").symlink_to(BUILD / "share")
    for name in ("shell", "vocara", "alert", "tavlo"):
        script = programs / f"daverize-{name}"
        script.write_text(f"#!/bin/sh\necho {name} >> {suite.scratch}/started\n")
        script.chmod(0o755)
    return programs / "daverize"


def started(suite):
    """What the stand-ins of a stand_in_launcher() noted, in order of name."""
    return sorted((suite.scratch / "started").read_text().split())


def launcher_frame(suite):
    """The frame of a stand_in_launcher(), once its desktop is set up."""
    until(lambda: "alert" in started(suite), "the desktop set-up")
    return window(NAME, active=False)


def stand_in_opener(suite):
    """Puts an xdg-open first on PATH for the programs started from here on, which only notes what it is handed. Gives
    its folder and the file of its notes."""
    tools = suite.scratch / "tools"
    tools.mkdir()
    handed = suite.scratch / "handed"
    (tools / "xdg-open").write_text(f'#!/bin/sh\necho "$@" >> {handed}\n')
    (tools / "xdg-open").chmod(0o755)
    suite.env["PATH"] = f"{tools}:{suite.env['PATH']}"
    return tools, handed


def choose_command(settings, row, program, arguments):
    """Gives the settings program's button of that row a command, through its chooser."""
    settings.find("secinfo").row(row).click()
    until(lambda: settings.find("seclb").node.description.endswith(row))
    settings.click("CHANGECOMMAND")
    window(title("Input"))
    type_text("\n")
    chooser = window(title("Select"))
    chooser.find("InputBox").fill(program)
    chooser.find("ArgBox").fill(arguments)
    chooser.click("OK")
    until(lambda: not window_ids(title("Select")))
    return f"{program} {arguments}"


def _load_ini(path):
    parser = configparser.RawConfigParser(delimiters="=", comment_prefixes=";", strict=False, default_section="\0")
    if path.exists():
        data = path.read_bytes()
        try:
            parser.read_string(data.decode("utf-8-sig"))
        except UnicodeDecodeError:
            parser.read_string(data.decode("cp1252"))
    return parser


def _section_named(parser, section):
    return next((name for name in parser.sections() if name.lower() == section.lower()), None)


def read_ini(path, section, key):
    parser = _load_ini(path)
    return parser.get(_section_named(parser, section), key, fallback=None)


def write_ini(path, section, key, value):
    """None removes the key."""
    parser = _load_ini(path)
    if not _section_named(parser, section):
        parser.add_section(section)
    if value is None:
        parser.remove_option(_section_named(parser, section), key)
    else:
        parser.set(_section_named(parser, section), key, str(value))
    temporary = path.with_name(".writing")
    with temporary.open("w", encoding="utf-8") as file:
        parser.write(file, space_around_delimiters=False)
    temporary.replace(path)


def killed_at(folder, step):
    """The environment of a program that dies by SIGKILL at that change of a name under the folder."""
    return {
        "LD_PRELOAD": str(BUILD / "tests/libkill_at_step.so"),
        "KILL_UNDER": str(folder),
        "KILL_AT_STEP": str(step),
        "KILL_STEPS_FILE": str(folder.parent / "steps.log"),
        "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0",
    }


def killed_at_each_step(folder, save):
    """Calls save(env, step) for step 1, 2, ...: with env, a program that it starts dies by SIGKILL at that change of a name
    under the folder. save returns False when its program was killed and True when the save went through, which ends the
    loop. Yields each step at which a program died, and gives the number of steps of a whole save."""
    steps = folder.parent / "steps.log"
    for step in range(1, 500):
        steps.unlink(missing_ok=True)
        if save(killed_at(folder, step), step):
            return
        yield step, steps.read_text().splitlines()[-1] if steps.exists() else "no step"
    raise AssertionError("a save that never ends")


def plant_records(folder, victims):
    """What a folder from an archive, a stick or a download may hold to make the suite act elsewhere, if it trusted the
    folder: records of the shape that the suite once kept beside the files, which drop a file under `victims`, bring a
    start-up entry in from there and send one out by climbing, and the user's own files of the suite's shapes. Gives a
    check that all of them, and the victims' folder, are as they were."""
    folder = Path(folder)
    (victims / "autostart").mkdir(parents=True, exist_ok=True)
    (victims / "precious.txt").write_text("precious")
    climb = Path(*[".."] * (len(folder.parts) - 1)) / victims.relative_to("/") / "climbed.txt"
    files = {
        ".changes-4242": f"drop {victims}/precious.txt\ndone\n",
        ".changes-4343": f"move {victims}/autostart/evil.desktop x.desktop\n",
        "x.desktop": "[Desktop Entry]\nType=Application\nExec=touch PWNED\n",
        ".changes-4444": f"move {climb} readme.txt\n",
        "readme.txt": "read me",
        ".moving-4242-1": "claimed by a record that is no record",
        ".moving-2024-1/thesis.tex": "the user's thesis",
        ".saving-12": "the user's own",
    }
    for name, text in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(text)
    victims_before = sorted(str(path.relative_to(victims)) for path in victims.rglob("*"))

    def untouched():
        now = {name: (folder / name).read_text() if (folder / name).exists() else None for name in files}
        assert now == files, now
        assert sorted(str(path.relative_to(victims)) for path in victims.rglob("*")) == victims_before
        assert (victims / "precious.txt").read_text() == "precious"

    return untouched


def fill_up(folder):
    """Fills the folder's volume with one file, which it gives."""
    filler = folder / "filler"
    with contextlib.suppress(OSError), filler.open("wb", buffering=0) as file:
        while file.write(bytes(1 << 16)):
            pass
    return filler


def hidden_files(folder):
    return sorted(str(path.relative_to(folder)) for path in folder.rglob(".*"))


def export_category(main, category):
    """Exports a category of the item database from its main window, with the archive's offered name; gives the dialog."""
    main.click("EXPORT")
    dialog = window(title("Export"))
    dialog.find("Categories").row(category).click()
    for button in ("Continue", "Select All", "Export"):
        dialog.click(button)
    message_box("Name of the zip archive")
    press("Return")
    return dialog


def import_archive(main, archive, category, then=lambda: None):
    """Imports every member of an archive into a category of the item database from its main window, and gives the
    dialog; `then` is called with the click on Import and its time is given too, in milliseconds."""
    main.click("IMPORT")
    dialog = window(title("Import"))
    for name, row in (("Archives", archive), ("Categories", category)):
        dialog.find(name).row(row).click()
        dialog.click("Continue")
    dialog.click("Select All")
    start = time.monotonic()
    dialog.find("Import", "push button").click()
    then()
    dialog.took = (time.monotonic() - start) * 1000
    return dialog
