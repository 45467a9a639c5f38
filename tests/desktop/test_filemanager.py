"""The file manager, with real clicks and drags."""

import contextlib
import itertools
import os
import sys

from harness import *

COLUMNS = 5

# Another toolkit's window: it takes a dropped list of files, and offers one for moving.
OTHER_PROGRAM = """
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk
say = lambda *words: print(*words, flush=True)
files = [Gtk.TargetEntry.new("text/uri-list", 0, 0)]
box = Gtk.EventBox()
box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, files, Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
box.drag_dest_set(Gtk.DestDefaults.ALL, files, Gdk.DragAction.COPY)
box.connect("drag-data-get", lambda box, drag, data, *_: data.set_uris(sys.argv[1:]))
box.connect("drag-data-received", lambda box, drag, x, y, data, *_: say("got", *data.get_uris()))
box.connect("drag-data-delete", lambda *_: say("told to delete"))
box.connect("drag-begin", lambda *_: say("began"))
box.connect("drag-motion", lambda *_: say("over"))
box.connect("drag-end", lambda *_: say("ended"))
top = Gtk.Window(title="Other", decorated=False, child=box)
top.set_keep_above(True)
top.resize(140, 140)
top.connect("map-event", lambda *_: top.move(20, 500))
top.connect("configure-event", lambda top, place: say("at", place.x, place.y))
top.show_all()
Gtk.main()
"""


def windows_on_screen():
    return len(xdo("search", "--onlyvisible", "--class", ".").split())


class Explorer:
    """Starts with the given files in Favorites, and that folder on show."""

    def __init__(self, suite, *names):
        self.folder = suite.folder / "Favorites"
        self.folder.mkdir(exist_ok=True)
        for name in names:
            (self.folder / name).parent.mkdir(exist_ok=True)
            (self.folder / name).write_bytes(os.fsencode(name))
        suite.use_desktop_area()
        self.program = suite.start("daverize-filoran")
        self.main = window(title("Explorer"))
        self.files = self.main.find("Files", "list")
        self.cargo = self.main.find("Cargo bay", "list")
        self.at("Main Panel")
        self.main.click("FAVORITES")
        self.at("Favorites")

    def at(self, caption):
        until(lambda: self.main.find("Folder").node.description.endswith(caption), f"the caption {caption}")

    def shows(self, *names, view=None):
        until(lambda: (view or self.files).rows()[::COLUMNS] == list(names), f"the items {names}")

    def holds(self, *names):
        self.shows(*names, view=self.cargo)

    def menu(self, name, *keys):
        """The item's menu, or without a name the view's, in whichever mode it is."""
        x, y, width, height = self.main.find("Files").rect
        click_at(*(self.files.row(name).centre if name else (x + width - 30, y + height - 30)), button=3)
        press(*keys)

    def item_entry(self, name, caption):
        entries = ["Open", "Rename", "Delete", "Put into CargoBay", "Properties"]
        self.menu(name, *["Down"] * (entries.index(caption) + 1), "Return")

    def carry(self, start, end, sign=windows_on_screen, arrived=lambda: True):
        """A drag that holds on a busy machine. It has begun when `sign` grows, as the windows do by its picture."""
        steps = itertools.cycle(range(14, 24))
        wiggle = lambda place: xdo("mousemove", place[0] + next(steps), place[1])
        before = sign()

        def begins():
            # The other program now and then misses a press that comes just after its last drag: press again.
            xdo("mousemove", *start, "mousedown", 1)
            with contextlib.suppress(AssertionError):
                return until(lambda: wiggle(start) or sign() > before, "the drag", timeout=10)
            xdo("mouseup", 1)

        until(begins, "the drag")
        until(lambda: wiggle(end) or arrived(), "the receiver's answer")
        for _ in range(3):
            wiggle(end)
            # Returns only once our program has caught up.
            self.files.has("showing")
        xdo("mouseup", 1)

    def drop(self, name, command):
        self.carry(self.cargo.row(name).centre, self.files.centre)
        chooser = window(title("File"))
        text = chooser.find("TextBox").node.description
        chooser.click(command)
        until(lambda: not window_ids(title("File")))
        return text

    def answer(self, text, button="OK", key=None):
        """Presses the key, or clicks the button, or with None presses Return."""
        box = message_box(text)
        if key:
            press(key)
        elif button:
            box.click(button)
        else:
            press("Return")
        until(lambda: not [top for top in windows(NAME) if any(text in label.name for label in top.all(role="label"))])


def test_browsing_sorting_and_opening(suite):
    opener = suite.scratch / "bin/xdg-open"
    opener.parent.mkdir()
    opener.write_text(f'#!/bin/sh\nprintf %s "$1" > {suite.scratch}/opened')
    opener.chmod(0o755)
    suite.env["PATH"] = f"{opener.parent}:{suite.env['PATH']}"
    (suite.theme / "Explorer/noicon.ico").unlink()
    explorer = Explorer(suite, "b.txt", "a.].txt", "Docs/inner", "c\udcff.unknown")
    explorer.shows("[..]", "[Docs]", "a.]", "b", "c\ufffd")

    explorer.menu(None, "Up", "Up", "Up", "Right", "d")
    explorer.shows("[..]", "c\ufffd", "b", "a.]", "[Docs]")
    explorer.files.row("[Docs]").click(times=2)
    explorer.shows("[..]", "inner")
    explorer.main.click("DIRUP")
    explorer.shows("[..]", "c\ufffd", "b", "a.]", "[Docs]")
    explorer.menu(None, "Up", "Up", "Up", "Right", "s")
    explorer.shows("[..]", "[Docs]", "a.]", "b", "c\ufffd")

    explorer.files.row("c\ufffd").click(times=2)
    until(lambda: (suite.scratch / "opened").read_bytes().endswith(b"/c\xff.unknown"))
    explorer.item_entry("a.]", "Properties")
    sheet = window(title("Properties"))
    sheet.find("7 bytes")
    sheet.click("OK")
    window(title("Explorer")).click("HISTORY")
    explorer.shows("[..]", "c\ufffd.unknown")

    shutil.rmtree(suite.folder / "Recent")
    explorer.menu(None, "Up", "Return")
    explorer.answer("Error accessing disk")
    explorer.shows("[..]", "c\ufffd.unknown")

    explorer.main.click("DESKTOP")
    explorer.at("Main Panel")
    explorer.main.click("MAKEDIR")
    explorer.answer("Cannot create directory in the Main Panel window")
    explorer.files.row("/").click(times=2)
    explorer.at("/")
    explorer.menu(None, "d")
    explorer.main.find("Files", "table").row("Date & Time")
    explorer.main.click("DIRUP")
    explorer.at("Main Panel")
    explorer.main.click("QUIT")
    explorer.program.ends()


def test_a_program_runs_in_the_folder_that_it_is_opened_from(suite):
    explorer = Explorer(suite, "script")
    (explorer.folder / "script").write_text("#!/bin/sh\n: > made\n")
    (explorer.folder / "script").chmod(0o755)
    explorer.files.row("script").click(times=2)
    explorer.answer("runs a program", "Run")
    until((explorer.folder / "made").exists, timeout=10)


def stand_in_application(suite, name, mime_type):
    """A desktop entry that is the default for the type, and the file in which it notes what it was given."""
    program = suite.scratch / "bin" / name
    program.parent.mkdir(exist_ok=True)
    program.write_text(f'#!/bin/sh\nprintf %s "$1" > {program}.opened\n')
    program.chmod(0o755)
    entries = suite.home / ".local/share/applications"
    entries.mkdir(parents=True, exist_ok=True)
    (entries / f"{name}.desktop").write_text(f"[Desktop Entry]\nType=Application\nName={name}\nExec={program} %f\n")
    defaults = suite.home / ".config/mimeapps.list"
    if not defaults.exists():
        defaults.write_text("[Default Applications]\n")
    with defaults.open("a") as more:
        more.write(f"{mime_type}={name}.desktop\n")
    return program.with_suffix(".opened")


def test_a_file_from_a_stick_opens_as_what_its_name_says_and_nothing_runs_unasked(suite):
    shown = stand_in_application(suite, "viewer", "image/jpeg")
    read = stand_in_application(suite, "reader", "text/plain")
    stick = suite.folder / "Favorites"
    stick.mkdir()
    picture, entry, pipe = stick / "holiday.jpg", stick / "readme.desktop", suite.scratch / "pipe.png"
    picture.write_text("#!/bin/sh\ntouch PWNED\n")
    picture.chmod(0o755)
    # An icon that could never be read whole.
    os.mkfifo(pipe)
    entry.write_text(f"[Desktop Entry]\nType=Application\nName=Read me\nExec=touch PWNED2\nIcon={pipe}\n")
    explorer = Explorer(suite)
    explorer.shows("[..]", "holiday", "readme")

    explorer.files.row("holiday").click(times=2)
    until(lambda: shown.read_text() == str(picture))
    for answer in ("Cancel", "Show as Text"):
        explorer.files.row("readme").click(times=2)
        box = message_box("touch PWNED2")
        assert any(f"Folder: {suite.home}" in label.name for label in box.all(role="label")), "where Run starts it"
        screenshot(suite.scratch / "question.png")
        explorer.answer("runs a program", answer)
    until(lambda: read.read_text() == str(entry))
    assert not (explorer.folder / "PWNED").exists() and not (explorer.folder / "PWNED2").exists()
    assert not list(suite.home.rglob("PWNED*"))


def test_a_native_program_from_a_stick_asks_first_and_its_name_is_shown_plainly(suite):
    stick = suite.folder / "Favorites"
    stick.mkdir()
    # The name, its two columns, how the question shows it, and the key that answers it, or else Cancel.
    cases = [
        ("holiday", "holiday", "", '"holiday"', None),
        ("holiday.jpg ", "holiday", "jpg ", '"holiday.jpg<U+0020>"', "Escape"),
        ("photo\u2024jpg", "photo\u2024jpg", "", '"photo<U+2024>jpg"', "Return"),
    ]
    for name, *_ in cases:
        shutil.copy(BUILD / "tests/leave_trace", stick / name)
    explorer = Explorer(suite)
    explorer.shows("[..]", "holiday", "holiday", "photo\u2024jpg")

    def item(base, extension):
        cells = explorer.files.children()
        rows = zip(cells[::COLUMNS], cells[1::COLUMNS])
        return next(name for name, ext in rows if (name.name, ext.name) == (base, extension))

    for name, base, extension, shown, key in cases:
        item(base, extension).click(times=2)
        assert [button.name for button in message_box(shown).all(role="push button")] == ["Run", "Cancel"]
        screenshot(suite.scratch / f"question {len(name)}.png")
        explorer.answer(shown, "Cancel", key)
    item("holiday", "").click(times=2)
    explorer.answer('"holiday"', "Run")
    until((stick / "holiday.ran").exists, "the program that was let run")
    assert sorted(path.name for path in stick.glob("*.ran")) == ["holiday.ran"]


def test_a_link_to_a_program_is_refused_in_a_box_and_runs_nothing(suite):
    stick = suite.folder / "Favorites"
    stick.mkdir()
    program = stick / "holiday"
    shutil.copy(BUILD / "tests/leave_trace", program)
    (stick / "trip.url").write_text(f"[InternetShortcut]\r\nURL={program.as_uri()}\r\n")
    (stick / "album.desktop").write_text(f"[Desktop Entry]\nType=Link\nName=Album\nURL={program.as_uri()}\n")
    explorer = Explorer(suite)
    explorer.shows("[..]", "album", "holiday", "trip")
    for name in ("trip", "album"):
        explorer.files.row(name).click(times=2)
        explorer.answer(f'"{program}" is not opened: it holds a program')
    assert not list(stick.glob("*.ran"))


def test_a_program_without_its_execute_bit_is_refused_in_a_box_and_no_application_gets_it(suite):
    # Whatever would be handed the file leaves a trace: the desktop's opener, and an application for every type.
    tools, handed = stand_in_opener(suite)
    applications = suite.home / ".local/share/applications"
    applications.mkdir(parents=True)
    (applications / "any.desktop").write_text(
        f'[Desktop Entry]\nType=Application\nName=Any\nExec={tools / "xdg-open"} %f\n'
        "MimeType=application/octet-stream;application/x-executable;application/x-sharedlib;\n")
    stick = suite.folder / "Favorites"
    stick.mkdir()
    shutil.copy(BUILD / "tests/leave_trace", stick / "tool")
    (stick / "tool").chmod(0o644)
    explorer = Explorer(suite)
    explorer.shows("[..]", "tool")
    explorer.files.row("tool").click(times=2)
    explorer.answer(f'"{stick / "tool"}" is not opened: it holds a program, and its name is of no type')
    window(title("Explorer"))
    assert not handed.exists() and not (stick / "tool.ran").exists()


def test_opening_a_folder_acts_on_nothing_that_it_holds(suite):
    explorer = Explorer(suite, "Evil/inside.txt")
    untouched = plant_records(explorer.folder / "Evil", suite.home / "VICTIM")
    listed = lambda: "readme" in explorer.files.rows()[::COLUMNS]
    explorer.files.row("[Evil]").click(times=2)
    until(listed, "the folder listed")
    explorer.main.click("DIRUP")
    until(lambda: not listed(), "the folder above")
    explorer.files.row("[Evil]").click(times=2)
    until(listed, "the folder listed again")
    untouched()
    explorer.main.click("QUIT")
    explorer.program.ends()
    untouched()


def test_a_name_that_turns_its_writing_direction_is_written_out_and_stays_the_file_s_own(suite):
    # Drawn as it stands, it would read "invoiceexe.jpg".
    explorer = Explorer(suite, "invoice\u202egpj.exe", "b.txt")
    explorer.shows("[..]", "b", "invoice<U+202E>gpj")
    cells = explorer.files.children()
    assert [cell.name for cell in cells[COLUMNS * 2 : COLUMNS * 2 + 2]] == ["invoice<U+202E>gpj", "exe"]
    explorer.item_entry("invoice<U+202E>gpj", "Rename")
    until(lambda: not explorer.files.has("focused"), "the editor")
    press("Home", "x", "Return")
    explorer.shows("[..]", "b", "xinvoice<U+202E>gpj")
    assert sorted(os.listdir(explorer.folder)) == ["b.txt", "xinvoice\u202egpj.exe"]
    # A box that names the file writes it out as the list does.
    (explorer.folder / "xinvoice\u202egpj.exe").chmod(0o444)
    explorer.item_entry("xinvoice<U+202E>gpj", "Delete")
    explorer.answer("Are you sure you want to delete 1 item(s) for good? They cannot be brought back.", "Yes")
    box = message_box("It is read-only")
    screenshot(suite.scratch / "read-only.png")
    assert [label.name for label in box.all(role="label") if "It is read-only" in label.name] == [
        "13" + " " * 10 + str(explorer.folder / "xinvoice<U+202E>gpj.exe") + ": It is read-only"
    ]
    box.click("OK")
    explorer.shows("[..]", "b", "xinvoice<U+202E>gpj")


def test_making_a_folder_renaming_and_deleting(suite):
    explorer = Explorer(suite, "first.txt", "locked.txt", "odd\udcff")
    (explorer.folder / "locked.txt").chmod(0o444)
    explorer.main.click("MAKEDIR")
    explorer.answer("Name for new folder:")
    explorer.shows("[..]", "[New]", "first", "locked", "odd\ufffd")
    explorer.main.click("MAKEDIR")
    explorer.answer("Name for new folder:")
    explorer.answer("Folder already exists")

    for name, keys in (("odd", ["Return"]), ("[New]", ["End", "s", "Return"]), ("first", ["a", "Return"])):
        explorer.item_entry(name, "Rename")
        until(lambda: not explorer.files.has("focused"), "the editor")
        press(*keys)
        until(lambda: explorer.files.has("focused"), "the end of the edit")
        if name == "[New]":
            explorer.files.row("[News]")
    explorer.shows("[..]", "[News]", "a", "locked", "odd\ufffd")
    assert sorted(os.listdir(explorer.folder)) == ["News", "a.txt", "locked.txt", "odd\udcff"]

    explorer.menu(None, "a")
    explorer.item_entry("locked", "Put into CargoBay")
    explorer.holds("News", "a.txt", "locked.txt", "odd\ufffd")
    explorer.item_entry("locked", "Delete")
    explorer.answer("Are you sure you want to delete 4 item(s) for good?", "No")
    # Return, as a key pressed out of habit, keeps the files.
    before = sorted(os.listdir(explorer.folder))
    questions = {
        "Are you sure you want to delete 4 item(s) for good?": lambda: explorer.item_entry("locked", "Delete"),
        "Are you sure to delete 4 item(s) from disk for good? They cannot be brought back.": lambda: explorer.main.click("CARGOEMPTY"),
    }
    for question, ask in questions.items():
        ask()
        explorer.answer(question, None)
        assert sorted(os.listdir(explorer.folder)) == before, question
    explorer.holds("News", "a.txt", "locked.txt", "odd\ufffd")
    # The cargo bay's question lists the folder again, which leaves nothing selected.
    explorer.menu(None, "a")
    explorer.item_entry("locked", "Delete")
    explorer.answer("Are you sure you want to delete 4 item(s) for good?", "Yes")
    explorer.answer("13" + " " * 10)
    explorer.shows("[..]", "locked", "odd\ufffd")
    explorer.holds("locked.txt", "odd\ufffd")
    explorer.main.click("CARGOCLEAR")
    explorer.holds()
    assert sorted(os.listdir(explorer.folder)) == ["locked.txt", "odd\udcff"]


def test_the_menus_are_read_and_clicked_through_accessibility_and_details_cells_are_where_they_say(suite):
    explorer = Explorer(suite, "a.txt", "b.txt", "c.txt")
    menu = popup_menu("View", lambda: explorer.menu(None))
    entries = ["Large Icons", "Small Icons", "List", "Details", "Arrange Icons", "Select All", "Refresh"]
    assert [entry.name for entry in menu.all(role="menu item")] == entries
    menu.click("Details")

    table = explorer.main.find("Files", "table")
    cells = lambda: [cell.name for cell in table.children() if cell.role == "table cell"][::COLUMNS]
    until(lambda: cells() == ["[..]", "a", "b", "c"])
    # The icon view, now hidden, offers no cells at its old places.
    assert not explorer.files.children()
    every_entry = ["Open", "Rename", "Delete", "Put into CargoBay", "Properties"]
    for name, offered in (("[..]", ["Open", "Properties"]), ("b", every_entry)):
        table.row(name).click()
        until(lambda: table.row(name).has("selected"), f"{name} selected")
        menu = popup_menu("Item", lambda: table.row(name).click(button=3))
        assert [entry.name for entry in menu.all(role="menu item")] == offered
        if name == "[..]":
            press("Escape")
            until(lambda: not menu.has("showing"), "the menu's end")
    menu.click("Delete")
    explorer.answer("Are you sure you want to delete 1 item(s) for good? They cannot be brought back.", "Yes")
    until(lambda: cells() == ["[..]", "a", "c"])
    assert sorted(os.listdir(explorer.folder)) == ["a.txt", "c.txt"]

    popup_menu("View", lambda: explorer.menu(None)).click("Large Icons")
    explorer.shows("[..]", "a", "c")
    assert not table.children()


def test_copying_moving_linking_and_deleting_through_the_cargo_bay(suite):
    explorer = Explorer(suite, "copied.txt", "linked é.txt", "moved\\|\n\udcff.txt", "To/copied.txt")
    target = explorer.folder / "To"
    for name in ("copied", "linked", "moved", "[To]"):
        explorer.carry(explorer.files.row(name).centre, explorer.cargo.centre)
        explorer.cargo.row(name.strip("[]"))
    explorer.files.row("[To]").click(times=2)
    explorer.at("To")

    assert explorer.drop("copied", "QUIT").splitlines()[1] == "copy / move / shortcut to"
    explorer.drop("copied", "FILEMOVE")
    explorer.answer("Nothing was moved.")
    explorer.drop("To", "FILECOPY")
    explorer.answer("is a folder")
    # The chooser named the taken name, so the copy says where it went.
    assert explorer.drop("copied", "FILECOPY").endswith(f"{target}/copied.txt")
    explorer.answer(f"{target}/copied.txt is there already, so the copy is copied_copy.txt.")
    explorer.files.row("copied_copy")
    explorer.drop("linked", "FILESHORTCUT")
    explorer.files.row("linked")
    explorer.drop("moved", "FILEMOVE")
    explorer.files.row("moved")
    explorer.holds("To")
    assert (target / "copied_copy.txt").read_text() == "copied.txt"
    assert (target / "moved\\|\n\udcff.txt").exists()
    assert "Favorites/linked é.txt" in run("lnkinfo", target / "linked é.lnk")

    explorer.main.click("CARGOEMPTY")
    explorer.answer("Are you sure to delete 1 item(s) from disk for good?", "Yes")
    explorer.holds()
    explorer.shows("[..]", "copied", "linked é")


def test_a_save_cut_short_in_the_folder_on_show_is_told_at_its_next_listing_once(suite):
    name = "Mars\u202egpj.txt"
    explorer = Explorer(suite, name)
    folder = explorer.folder
    explorer.shows("[..]", "Mars<U+202E>gpj")
    # Another process's save of the file dies once its new content took the old one's place; the user then saves theirs.
    suite.start(BUILD / "tests/filemanager/filemanager_test", "--gtest_also_run_disabled_tests",
                "--gtest_filter=Listing.DISABLED_Child", env={"KILL_UNDER": str(folder)}).ends()
    (folder / name).unlink()
    (folder / name).write_bytes(b"mine")

    explorer.menu(None, "Up", "Return")
    box = message_box("What it held before the change is in")
    # The name as the list draws it.
    assert any(label.name.endswith(f"is in {folder}/Mars<U+202E>gpj.txt.old") for label in box.all(role="label"))
    screenshot(suite.scratch / "told.png")
    box.click("OK")
    explorer.shows("[..]", "Mars<U+202E>gpj", "Mars<U+202E>gpj.txt")
    assert (folder / name).read_bytes() == b"mine" and (folder / f"{name}.old").read_bytes() == name.encode()
    assert not hidden_files(folder)
    # Told once: a box of the next listing would hold the window up before it leaves the folder.
    explorer.menu(None, "Up", "Return")
    explorer.main.click("DIRUP")
    explorer.at(folder.parent.name)
    assert not windows(NAME)


def test_files_travel_to_and_from_another_program(suite):
    explorer = Explorer(suite, "ours \udcff.txt")
    theirs = suite.home / "theirs #\udcfe.txt"
    theirs.write_text("")
    other = suite.start(sys.executable, "-c", OTHER_PROGRAM, theirs.as_uri(), env={"NO_AT_BRIDGE": "1"})
    # It finds no widget under a drag until it knows its own place.
    until(lambda: "at 20 500" in other.output())
    there = (90, 570)

    explorer.carry(explorer.files.row("ours").centre, there, arrived=lambda: "over" in other.output())
    until(lambda: "got " + (explorer.folder / "ours \udcff.txt").as_uri() in other.output())

    def from_there(view):
        explorer.carry(there, view.centre, lambda: other.output().count("began"))
        until(lambda: other.output().count("ended") == other.output().count("began"))

    # With Shift the other program asks for a move.
    xdo("keydown", "shift")
    from_there(explorer.cargo)
    xdo("keyup", "shift")
    from_there(explorer.cargo)
    explorer.holds("theirs #\ufffd.txt")
    explorer.drop("theirs", "FILECOPY")
    explorer.files.row("theirs")

    from_there(explorer.files)
    explorer.main.click("DESKTOP")
    explorer.at("Main Panel")
    assert "told to delete" not in other.output()
